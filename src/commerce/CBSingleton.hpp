#pragma once

// One instance of T for the process: made on the first call of instance(), under the
// language's one-time guard for function statics, and destroyed at exit.
template <typename T>
class CBSingleton {
 public:
  static T& instance() {
    static T held;
    return held;
  }
};
