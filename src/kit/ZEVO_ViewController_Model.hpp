#pragma once

// The base of the models a development screen hands to its view.
class ZEVO_ViewController_Model {
 public:
  virtual ~ZEVO_ViewController_Model() = default;
};
