// The region picker over a small region file of its own: preselection from a record, the
// names it reports when the user turns a column, the columns that follow, and files it cannot
// use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "src/commerce/PickView.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

namespace fs = std::filesystem;

// 丙省 has no city list, 乙一市 no districts; the malformed entries are left out.
constexpr const char* kRegions = R"({
  "area0": {"p1": "甲省", "p2": "乙省", "p3": "丙省", "p4": 7},
  "area1": {"p1": [["甲一市", "c11"], "坏", ["甲二市", "c12"]], "p2": [["乙一市", "c21"]]},
  "area2": {"c11": [["甲一区", "d1"], ["甲二区"]], "c12": [["乙区", "d3", "x"], [5], ["丙区"]]}
})";

class Receiver : public pickViewDelegate {
 public:
  std::vector<std::string> heard;
  void setTitleWithFristString(const std::string& a, const std::string& b, const std::string& c) override {
    heard.push_back(a + "|" + b + "|" + c);
  }
};

class RegionPickerTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
  }
  // A bundle whose region file holds `content` (none when null).
  void useRegions(const char* content) {
    const fs::path folder = zt::makeTempDir("zevo-regions");
    if (content) std::ofstream(folder / "area.json") << content;
    useBundle(folder);
  }
  void open(const std::string& province, const std::string& city, const std::string& area) {
    MyAddressModel record;
    record.provinceName = province;
    record.cityName = city;
    record.areaName = area;
    picker = PickView::initPickViewsWithFrame({0, 100, window()->bounds().size.width, 220}, record);
    receiver = std::make_shared<Receiver>();
    picker->setDelegate(receiver);
    window()->addSubview(picker);
    arrive();
  }
  void arrive() {
    advance(0.5);
    settle();
  }
  // The names the three columns show in their bands.
  std::string shown() {
    std::string out;
    const PickView::EntryList* lists[] = {&picker->firsitDataArray(), &picker->secondDataArray(),
                                          &picker->thirdDataArray()};
    for (int c = 0; c < 3; ++c) {
      const int row = picker->firstPickerView()->selectedRowInComponent(c);
      const auto& list = *lists[c];
      out += (row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row)].name : "") +
             (c < 2 ? "|" : "");
    }
    return out;
  }
  // The user clicks the row `rows` below the band of a column.
  void turn(int component, int rows) {
    const double third = window()->bounds().size.width / 3;
    zt::tapAt(*window(), {third * component + third / 2, 100 + 110 + rows * PickView::kRowHeight});
    arrive();
  }

  std::shared_ptr<PickView> picker;
  std::shared_ptr<Receiver> receiver;
};

TEST_F(RegionPickerTest, PreselectionAndTurningTheColumns) {
  struct Turn {
    int component, rows;
  };
  struct Case {
    const char* what;
    const char* province;
    const char* city;
    const char* area;
    const char* opened;             // the names in the bands once open
    std::optional<Turn> turn;       // what the user does then
    const char* heard;              // what the delegate hears ("" nothing)
  } cases[] = {
      {"no region names", "", "", "", "甲省|甲一市|甲一区", std::nullopt, ""},
      {"all three found", "甲省", "甲二市", "丙区", "甲省|甲二市|丙区", std::nullopt, ""},
      {"province found, city not", "甲省", "无此市", "甲二区", "甲省|甲一市|甲二区", std::nullopt, ""},
      {"district of another city", "甲省", "甲二市", "甲一区", "甲省|甲二市|乙区", std::nullopt, ""},
      {"province turned", "甲省", "甲二市", "丙区", "甲省|甲二市|丙区", Turn{0, 1}, "乙省|乙一市|"},
      {"province without cities", "乙省", "", "", "乙省|乙一市|", Turn{0, 1}, "丙省||"},
      {"city turned", "甲省", "甲二市", "丙区", "甲省|甲二市|丙区", Turn{1, -1}, "甲省|甲一市|甲一区"},
      {"district turned", "甲省", "甲二市", "丙区", "甲省|甲二市|丙区", Turn{2, -1}, "甲省|甲二市|乙区"},
      {"click past the end", "甲省", "", "", "甲省|甲一市|甲一区", Turn{2, 2}, ""},
  };
  useRegions(kRegions);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.province, c.city, c.area);
    EXPECT_EQ(shown(), c.opened);
    if (c.turn) turn(c.turn->component, c.turn->rows);
    EXPECT_EQ(receiver->heard, c.heard[0] ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
    if (c.heard[0]) EXPECT_EQ(shown(), c.heard) << "the columns after the turned one start at their first row";
    picker->removeFromSuperview();
  }
}

TEST_F(RegionPickerTest, AFileItCannotUseGivesEmptyColumns) {
  for (const char* content : {static_cast<const char*>(nullptr), "{\"area0\": {\"p1\": ", "[1, 2]",
                              R"({"area0": ["甲省"], "area1": 5})"}) {
    SCOPED_TRACE(content ? content : "no file");
    useRegions(content);
    open("甲省", "甲一市", "甲一区");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(picker->firstPickerView()->numberOfRowsInComponent(c), 0);
    EXPECT_EQ(shown(), "||");
    turn(0, 1);
    EXPECT_TRUE(receiver->heard.empty());
    picker->removeFromSuperview();
  }
}

}  // namespace
