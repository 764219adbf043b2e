/*
 * Loads the regions from a bundled file and feeds them to a wheel of three linked columns.
 * initPickViewsWithFrame reads the file, fills the province list and derives the other two lists
 * from the address; later, didSelectRow rebuilds the lists after the turned column. The wheel's
 * row counts and labels are read from these three lists, so a list must be replaced before its
 * column is reloaded. The index fields hold the rows found for the address and do not follow the
 * wheel as it turns.
 */
#include "src/commerce/PickView.hpp"

#include <iostream>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Screen.hpp"

namespace {

// The entries of a list of [name, key, ...] arrays; an element that is not such an array is
// left out, a missing or non-text key reads as "".
PickView::EntryList entriesOf(const fnd::Json& list) {
  PickView::EntryList entries;
  if (!list.is_array()) return entries;
  for (const auto& element : list) {
    // The emptiness test must precede the look at element 0. A list of ["A", "1"], 5 and ["B"]
    // gives two entries: A with key "1" and B with an empty key.
    if (!element.is_array() || element.empty() || !element[0].is_string()) continue;
    const std::string key = element.size() > 1 && element[1].is_string() ? element[1].get<std::string>() : "";
    entries.push_back({element[0].get<std::string>(), key});
  }
  return entries;
}

// The first of several equal names wins. Row 0 is also the answer for an empty list, so callers
// must check for emptiness before indexing with it.
int rowNamed(const PickView::EntryList& list, const std::string& name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return 0;
}

fnd::Json objectAt(const fnd::Json& root, const char* key) {
  if (!root.is_object()) return fnd::Json::object();
  auto it = root.find(key);
  // A missing key or a value of another type becomes an empty object, so the maps can be searched
  // and iterated without further type checks.
  return it != root.end() && it->is_object() ? *it : fnd::Json::object();
}

}  // namespace

std::shared_ptr<PickView> PickView::initPickViewsWithFrame(const ui::Rect& frame, const MyAddressModel& model) {
  auto view = ui::make<PickView>(frame);
  view->firstPickerView_ = std::make_shared<ui::PickerView>(view->bounds());
  view->firstPickerView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  // These three calls depend on their order: the maps give the province list, and both are needed
  // to find the rows of the address.
  view->jsonParsing();
  view->initWithFirstPickerViewDataArray();
  view->setCompentNowTitleWithModel(model);
  auto& wheel = view->firstPickerView_;
  wheel->setBackgroundColor(ui::Color::white());
  wheel->setShowsSelectionIndicator(true);
  // Attached only once the lists are filled, so the wheel's first questions about rows get the
  // final counts.
  wheel->setDataSource(std::static_pointer_cast<ui::PickerViewDataSource>(view));
  wheel->setDelegate(std::static_pointer_cast<ui::PickerViewDelegate>(view));
  // Only the width changes to that of the screen; origin and height stay as they were.
  ui::Rect wide = wheel->frame();
  wide.size.width = ui::Screen::bounds().size.width;
  wheel->setFrame(wide);
  // Selection comes after the data source is set, because without one the wheel has no rows to
  // select.
  wheel->selectRow(view->firstCompentIndex_, 0, true);
  wheel->selectRow(view->secondCompentIndex_, 1, true);
  wheel->selectRow(view->thirdCompentIndex_, 2, true);
  view->setBackgroundColor(ui::Color::clear());
  view->addSubview(wheel);
  return view;
}

void PickView::jsonParsing() {
  // Emptied first, so either early return below leaves empty maps and not those of an earlier
  // read.
  firstAreaDic_ = secondAreaDic_ = thidAreaDic_ = fnd::Json::object();
  const auto path = fnd::AppHome::bundleResource(std::string(kResource) + "." + kResourceType);
  auto text = fnd::readFile(path);
  if (!text.ok()) {
    std::cerr << "region file unreadable: " << text.error().message << "\n";
    return;
  }
  auto parsed = fnd::json::parse(text.value());
  if (!parsed.ok() || !parsed.value().is_object()) {
    std::cerr << "region file malformed\n";
    return;
  }
  firstAreaDic_ = objectAt(parsed.value(), "area0");
  secondAreaDic_ = objectAt(parsed.value(), "area1");
  thidAreaDic_ = objectAt(parsed.value(), "area2");
}

void PickView::initWithFirstPickerViewDataArray() {
  firsitDataArray_.clear();
  // The file maps key to name while an Entry holds the name first, so the pair is turned round:
  // "7": "X" becomes name X with key "7".
  for (auto it = firstAreaDic_.begin(); it != firstAreaDic_.end(); ++it)
    if (it.value().is_string()) firsitDataArray_.push_back({it.value().get<std::string>(), it.key()});
}

PickView::EntryList PickView::citiesOf(const std::string& provinceKey) const {
  auto it = secondAreaDic_.find(provinceKey);
  return it == secondAreaDic_.end() ? EntryList{} : entriesOf(*it);
}

PickView::EntryList PickView::districtsOf(const std::string& cityKey) const {
  auto it = thidAreaDic_.find(cityKey);
  return it == thidAreaDic_.end() ? EntryList{} : entriesOf(*it);
}

void PickView::setCompentNowTitleWithModel(const MyAddressModel& model) {
  firstCompentIndex_ = secondCompentIndex_ = thirdCompentIndex_ = 0;
  firstCompentIndex_ = rowNamed(firsitDataArray_, model.provinceName);
  // Each level is looked up through the row just found, and the emptiness test guards the index.
  // If the province is in row 1 and the city is unknown, the columns open on rows 1 and 0, and the
  // districts are those of that province's first city.
  secondDataArray_ = firsitDataArray_.empty() ? EntryList{} : citiesOf(firsitDataArray_[static_cast<std::size_t>(firstCompentIndex_)].key);
  secondCompentIndex_ = rowNamed(secondDataArray_, model.cityName);
  thirdDataArray_ = secondDataArray_.empty() ? EntryList{} : districtsOf(secondDataArray_[static_cast<std::size_t>(secondCompentIndex_)].key);
  thirdCompentIndex_ = rowNamed(thirdDataArray_, model.areaName);
}

void PickView::toGetTheDateWithPickView(int component, int row) {
  if (component == 0) {
    // A row out of range empties the cities, and with them the districts.
    secondDataArray_ = row >= 0 && row < static_cast<int>(firsitDataArray_.size())
                           ? citiesOf(firsitDataArray_[static_cast<std::size_t>(row)].key)
                           : EntryList{};
    // The first city's districts are taken because didSelectRow sends the city column back to row
    // 0. Column 2 has nothing after it, so a turn there changes no list.
    thirdDataArray_ = secondDataArray_.empty() ? EntryList{} : districtsOf(secondDataArray_.front().key);
  } else if (component == 1) {
    thirdDataArray_ = row >= 0 && row < static_cast<int>(secondDataArray_.size())
                          ? districtsOf(secondDataArray_[static_cast<std::size_t>(row)].key)
                          : EntryList{};
  }
}

const PickView::EntryList* PickView::listOf(int component) const {
  switch (component) {
    case 0:
      return &firsitDataArray_;
    case 1:
      return &secondDataArray_;
    case 2:
      return &thirdDataArray_;
    default:
      // Callers have to test for null before using the list.
      return nullptr;
  }
}

int PickView::numberOfRowsInComponent(ui::PickerView&, int component) {
  const auto* list = listOf(component);
  return list ? static_cast<int>(list->size()) : 0;
}

ui::ViewRef PickView::viewForRow(ui::PickerView&, int row, int component, const ui::ViewRef& reusing) {
  // The cast gives null both when there is no view to reuse and when it is not a label; either way
  // a new one is made.
  auto label = std::dynamic_pointer_cast<ui::Label>(reusing);
  if (!label) {
    label = std::make_shared<ui::Label>(ui::Rect{0, 0, bounds().size.width / 3, kRowHeight});
    label->setFont(ui::Font::system(kFontSize));
    label->setTextAlignment(ui::TextAlignment::Center);
  }
  const auto* list = listOf(component);
  // Set on every call, even to an empty string, so a reused label never keeps the name of its
  // former row.
  label->setText(list && row >= 0 && row < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(row)].name
                                                                          : std::string());
  return label;
}

void PickView::didSelectRow(ui::PickerView& picker, int row, int component) {
  if (component == 0) {
    // The order is lists, reload, then row 0. Reloading first would count the old lists, and an
    // old row could lie beyond the end of a shorter new one.
    toGetTheDateWithPickView(0, row);
    picker.reloadComponent(1);
    picker.reloadComponent(2);
    picker.selectRow(0, 1, true);
    picker.selectRow(0, 2, true);
  } else if (component == 1) {
    toGetTheDateWithPickView(1, row);
    picker.reloadComponent(2);
    picker.selectRow(0, 2, true);
  }
  auto receiver = delegate_.lock();
  // Without a delegate the columns have still been brought up to date; only the report is left
  // out.
  if (!receiver) return;
  auto nameAt = [&](int c) {
    const auto* list = listOf(c);
    // Asked of the wheel after the resets above, so a turned province is reported with the rows
    // its other columns went back to. A column without rows gives an empty name.
    const int r = picker.selectedRowInComponent(c);
    return list && r >= 0 && r < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(r)].name
                                                                 : std::string();
  };
  receiver->setTitleWithFristString(nameAt(0), nameAt(1), nameAt(2));
}
