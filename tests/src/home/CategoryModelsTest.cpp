// The category request models and page records: the search parameters taken from a query path,
// the parsing of the drop-down list, the filter groups and the tabbed page record.
#include <gtest/gtest.h>

#include <map>

#include "src/home/MasterCategoryInfo.hpp"
#include "src/home/MasterCategoryModel.hpp"

namespace {

TEST(CategoryModels, SearchParametersFromThePath) {
  struct Case {
    const char* name;
    std::optional<std::string> path;
    int page;
    // Holds only what the path should yield; the loop adds the fixed keys, so a path's own pno,
    // psize or lan must not be listed here.
    fnd::Json fromPath;  // the parameters the path gives, besides the fixed ones
  };
  // A piece counts only when it has exactly one equal sign: "a=b=c&plain&&x=1&" leaves just x=1,
  // while "area=" keeps its key with an empty value. The pno=7 of the second case loses to the
  // model's page 3, and percent escapes stay as they came.
  const Case cases[] = {
      {"no path", std::nullopt, 1, fnd::Json::object()},
      {"page comes from the model",
       "orderby=playcount&categoryId=12&pno=7",
       3,
       {{"orderby", "playcount"}, {"categoryId", "12"}}},
      {"two equal signs, none, an empty piece", "a=b=c&plain&&x=1&", 1, {{"x", "1"}}},
      {"a trailing equal sign keeps the key", "area=&year=2026", 1, {{"area", ""}, {"year", "2026"}}},
      {"a later key wins, fixed keys win over the path", "type=a&type=b&psize=99&lan=7", 2, {{"type", "b"}}},
      {"no decoding", "type=%E5%8A%A8", 1, {{"type", "%E5%8A%A8"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fnd::Json expected = c.fromPath;
    expected["pno"] = std::to_string(c.page);
    expected["ptype"] = "1";
    expected["lan"] = "1";
    expected["psize"] = "21";
    expected["otherAttrs"] = "description,imgM7,categoryId,contentId,productId,length,clickparam";
    expected["contentMode"] = "1";
    // A sorted map of strings makes the comparison independent of the order in which either side
    // holds its keys.
    const auto sorted = [](const fnd::Json& params) {
      return params.get<std::map<std::string, std::string>>();
    };
    EXPECT_EQ(sorted(MasterCategoryModel::searchParams(c.path, c.page)), sorted(expected));
  }
  MasterCategoryModel fresh;
  EXPECT_EQ(fresh.currentPage, 1);
  EXPECT_EQ(fresh.path(), std::nullopt);
  // An empty path is kept as a value of its own and does not fall back to no path.
  fresh.setPath("");
  EXPECT_EQ(fresh.path(), "");
}

TEST(CategoryModels, LeftListEntries) {
  // The product id may come as a number or as text, and a key the model does not know is ignored.
  // The empty record still makes an entry, so positions match those of the input list.
  const auto entries = MasterLeftTableModel::jiexishuzu(
      fnd::Json::array({{{"title", "电影"}, {"productId", 110}, {"clickParam", "/a.json"}, {"unknown", 1}},
                        {{"title", "纪录片"}, {"productId", "112"}},
                        fnd::Json::object()}));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->title, "电影");
  EXPECT_EQ(entries[0]->productIdValue(), 110);
  EXPECT_EQ(entries[0]->clickParam, "/a.json");
  EXPECT_EQ(entries[1]->productIdValue(), 112);
  EXPECT_EQ(entries[2]->title, std::nullopt);
  // Input that is not a list gives an empty result instead of an error.
  EXPECT_TRUE(MasterLeftTableModel::jiexishuzu(fnd::Json::object()).empty());
  EXPECT_TRUE(MasterLeftTableModel::jiexishuzu("text").empty());
}

TEST(CategoryModels, FilterGroupsEndWithTheOrdering) {
  // The second group has no data at all, yet it must still come out with its "全部" option.
  const fnd::Json categorys = fnd::Json::array(
      {{{"data", fnd::Json::array({{{"title", "动作"}, {"clickParam", "type=动作"}, {"imgtype", "2"}},
                                   {{"title", "喜剧"}, {"clickType", 1}},
                                   {{"title", "科幻"}}})}},
       {{"typeName", "空"}}});
  const auto groups = MsterRightSelectModel::jiexishuzu(categorys);
  std::vector<std::vector<std::string>> titles;
  for (const auto& group : groups) {
    titles.emplace_back();
    // A missing title becomes "-", so it shows up as a mismatch in the comparison below.
    for (const auto& option : group) titles.back().push_back(option->title.value_or("-"));
  }
  EXPECT_EQ(titles, (std::vector<std::vector<std::string>>{
                        {"全部", "动作", "喜剧", "科幻"}, {"全部"}, {"最新更新", "最热点击"}}));
  // The added "全部" takes index 0 and carries no parameter, which shifts the options read from the
  // data by one: "动作", first in the data, is at index 1.
  EXPECT_EQ(groups[0][0]->clickParam, std::nullopt);
  EXPECT_EQ(groups[0][1]->clickParam, "type=动作");
  EXPECT_EQ(groups[0][1]->imgtype, 2);
  EXPECT_EQ(groups[0][2]->clickType, 1);
  // Without a list not even the ordering group is added.
  EXPECT_TRUE(MsterRightSelectModel::jiexishuzu(nullptr).empty());
}

TEST(CategoryModels, TabbedPageRecord) {
  // The empty record and the text are dropped from the tabs, so "最热", fourth in the input, ends up
  // at index 1.
  auto info = MasterCategoryInfo::infoWithDictionary(
      {{"areaCode", "32"},
       {"tabs", fnd::Json::array({{{"name", "最新"}, {"path", "a=1"}, {"imgtype", 3}, {"areaType", 9}},
                                  fnd::Json::object(),
                                  "not a tab",
                                  {{"name", "最热"}, {"path", "a=2"}}})}});
  ASSERT_TRUE(info);
  EXPECT_EQ(info->areaCode, 32);
  EXPECT_EQ(info->tabTitles(), (std::vector<std::string>{"最新", "最热"}));
  EXPECT_EQ((*info->tabs)[0]->imgType, 3);
  EXPECT_EQ((*info->tabs)[0]->areaType, 9);
  EXPECT_EQ(info->indexOfPath("a=2"), 1);
  EXPECT_EQ(info->indexOfPath("a=3"), -1);

  // An empty tab list leaves the tabs unset but still makes a record, so the title and index
  // lookups have to cope with no tabs.
  auto bare = MasterCategoryInfo::infoWithDictionary({{"areaCode", 32}, {"tabs", fnd::Json::array()}});
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->tabs.has_value());
  EXPECT_TRUE(bare->tabTitles().empty());
  EXPECT_EQ(bare->indexOfPath("a=1"), -1);
  // An empty dictionary, unlike one with an area code, gives no record.
  EXPECT_EQ(MasterCategoryInfo::infoWithDictionary(fnd::Json::object()), nullptr);
  EXPECT_EQ(MasterCategoryTabItem::itemWithDictionary(fnd::Json::array()), nullptr);
}

}  // namespace
