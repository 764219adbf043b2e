/*
 * Reads a "more" link from its dictionary and opens it by filling a ticket for TicketRouter. The
 * enclosing section is looked up only at the moment of opening, so its current area code counts.
 */
#include "src/model/MediaMore.hpp"

#include "src/model/MediaSectionItemData.hpp"
#include "src/model/TicketRouter.hpp"

std::shared_ptr<MediaMore> MediaMore::initWithDictionary(const fnd::Json& dictionary) {
  auto more = std::make_shared<MediaMore>();
  more->setupWithDictionary(dictionary);
  return more;
}

void MediaMore::setupWithDictionary(const fnd::Json& d) {
  BPBaseDataModel::setupWithDictionary(d);
  if (!record::isDictionary(d)) return;
  name_ = record::string(d, "name");
  title_ = record::string(d, "title");
  imgtype_ = record::integer(d, "imgtype");
  clickType_ = record::integer(d, "clickType");
  clickParam_ = record::string(d, "clickParam");
  productId_ = record::string(d, "productId");
  recommendid_ = record::string(d, "recommendid");
  subscript_ = record::string(d, "subscript");
}

void MediaMore::makeFlyFrom(std::shared_ptr<ui::ViewController> from) {
  auto section = sectionItemInfo_.lock();
  // An unset or expired section gives area code 0, and the link still opens.
  long areaCode = section ? section->areaCode() : 0;
  auto ticket = TicketRouter::makeTicket();
  ticket->setClicktype(static_cast<std::int32_t>(clickType_));
  ticket->setClickProgram(clickParam_);
  ticket->setTitle(title_);
  ticket->setAreacode(static_cast<std::uint32_t>(areaCode));
  ticket->setProductID(productId_);
  // Must come after the first setClicktype, whose value it replaces.
  if (areaCode == 68) ticket->setClicktype(5);
  TicketRouter::fly(std::move(ticket), std::move(from));
}
