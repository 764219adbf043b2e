#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/model/DataModelSetup.hpp"

// The goods on offer in a falling-price auction. Prices are fen (hundredths of a yuan) as
// integer texts; `pic` is a full picture URL.
class CommodityInfo : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // A new record from a non-empty dictionary; none otherwise.
  static std::shared_ptr<CommodityInfo> moreInfoWithDictionary(const fnd::Json& dictionary);

  // Reads name, id, description, pic, price and count; nothing unless a non-empty dictionary.
  void setupWithDictionary(const fnd::Json& dictionary) override;
  std::shared_ptr<CommodityInfo> copy() const { return std::make_shared<CommodityInfo>(*this); }
  std::string debugDescription() const;

  const Text& name() const { return name_; }
  void setName(Text v) { name_ = std::move(v); }
  const Text& cid() const { return cid_; }
  void setCid(Text v) { cid_ = std::move(v); }
  const Text& descriptionC() const { return descriptionC_; }
  void setDescriptionC(Text v) { descriptionC_ = std::move(v); }
  const Text& pic() const { return pic_; }
  void setPic(Text v) { pic_ = std::move(v); }
  const Text& price() const { return price_; }
  void setPrice(Text v) { price_ = std::move(v); }
  const Text& countC() const { return countC_; }
  void setCountC(Text v) { countC_ = std::move(v); }

 private:
  Text name_;
  Text cid_;
  Text descriptionC_;
  Text pic_;
  Text price_;
  Text countC_;
};
