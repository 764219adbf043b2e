#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/PickerView.hpp"
#include "src/commerce/MyAddressModel.hpp"
#include "src/commerce/pickViewDelegate.hpp"

// The region picker: three linked columns (province, city, district) from the bundle's
// "area.json", opened on the region of an address record. Turning a column reloads the columns
// after it and tells the delegate the three names; opening it tells nothing.
//
// The file: "area0" maps province keys to names, "area1" province keys to lists of
// [city name, city key], "area2" city keys to lists of [district name, ...]. Columns keep the
// file's order. A missing or malformed file, or a key without a list, gives empty columns.
class PickView : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
 public:
  static constexpr const char* kResource = "area";
  static constexpr const char* kResourceType = "json";
  static constexpr double kRowHeight = 30;
  static constexpr double kFontSize = 14;

  struct Entry {
    std::string name;
    std::string key;
  };
  using EntryList = std::vector<Entry>;

  static std::shared_ptr<PickView> initPickViewsWithFrame(const ui::Rect& frame, const MyAddressModel& model);

  std::shared_ptr<pickViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<pickViewDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<ui::PickerView>& firstPickerView() const { return firstPickerView_; }
  const EntryList& firsitDataArray() const { return firsitDataArray_; }
  const EntryList& secondDataArray() const { return secondDataArray_; }
  const EntryList& thirdDataArray() const { return thirdDataArray_; }
  int firstCompentIndex() const { return firstCompentIndex_; }
  int secondCompentIndex() const { return secondCompentIndex_; }
  int thirdCompentIndex() const { return thirdCompentIndex_; }

  // Reads the region file into the three maps (empty when it cannot be read).
  void jsonParsing();
  void initWithFirstPickerViewDataArray();
  // The rows of the record's region, found by exact name; a name not found gives row 0.
  void setCompentNowTitleWithModel(const MyAddressModel& model);
  // Reloads the lists that follow a column's row.
  void toGetTheDateWithPickView(int component, int row);

  int numberOfComponentsInPickerView(ui::PickerView&) override { return 3; }
  int numberOfRowsInComponent(ui::PickerView&, int component) override;
  double rowHeightForComponent(ui::PickerView&, int) override { return kRowHeight; }
  ui::ViewRef viewForRow(ui::PickerView&, int row, int component, const ui::ViewRef& reusing) override;
  void didSelectRow(ui::PickerView& picker, int row, int component) override;

  using ui::View::View;

 private:
  const EntryList* listOf(int component) const;
  // The cities of a province key, the districts of a city key.
  EntryList citiesOf(const std::string& provinceKey) const;
  EntryList districtsOf(const std::string& cityKey) const;

  std::weak_ptr<pickViewDelegate> delegate_;
  std::shared_ptr<ui::PickerView> firstPickerView_;
  EntryList firsitDataArray_, secondDataArray_, thirdDataArray_;
  fnd::Json firstAreaDic_ = fnd::Json::object();
  fnd::Json secondAreaDic_ = fnd::Json::object();
  fnd::Json thidAreaDic_ = fnd::Json::object();
  int firstCompentIndex_ = 0, secondCompentIndex_ = 0, thirdCompentIndex_ = 0;
};
