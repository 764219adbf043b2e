/*
 * Reads an auction's two rule pages from a reply dictionary and prints them for debugging; the
 * factory checks the input first and then hands over to setupWithDictionary.
 */
#include "src/live/ActivityRules.hpp"

#include "src/live/ActivityText.hpp"
#include "src/model/ReplyText.hpp"

using activity_text::shown;

std::shared_ptr<ActivityRules> ActivityRules::moreInfoWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto rules = std::make_shared<ActivityRules>();
  rules->setupWithDictionary(dictionary);
  return rules;
}

void ActivityRules::setupWithDictionary(const fnd::Json& d) {
  // A record that is already filled stays unchanged when it is given an unusable dictionary.
  if (!record::isDictionary(d)) return;
  tab1_ = replyText(d, "tab1");
  tab2_ = replyText(d, "tab2");
  tab1Msg_ = replyText(d, "tab1Msg");
  tab2Msg_ = replyText(d, "tab2Msg");
}

std::string ActivityRules::debugDescription() const {
  // With tab1 "A" and the rest absent, the text after the head is ",tab1: A,tab2: (null),tab1Msg:
  // (null),tab2Msg: (null),".
  return activity_text::head("ActivityRules", this) + ",tab1: " + shown(tab1_) + ",tab2: " + shown(tab2_) +
         ",tab1Msg: " + shown(tab1Msg_) + ",tab2Msg: " + shown(tab2Msg_) + ",";
}
