// The channel group loader over the stand-in: the page index, then each section only after the
// previous one answered, failures skipped, one end mark; the page settings; the records it
// builds from a section; and a model that outlives its caller.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/channel/twelveGroupCenter.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/channel/ChannelFixture.hpp"

namespace {

constexpr const char* kNewsPage = "/clt4/czpd/xw/IPHONE/sy/index.json";
constexpr const char* kMusicPage = "/clt4/czpd/yy/iphoneclient/sy/index.json";

class GroupLoaderTest : public ct::ChannelFixture {
 protected:
  // What one page load handed to its caller.
  struct Load {
    std::vector<std::shared_ptr<MediaSectionInfo>> sections;
    int endMarks = 0;
    int failures = 0;
    std::optional<fnd::Json> settings;
    // At each delivery, how many section requests had reached the stand-in.
    std::vector<std::size_t> sectionCallsSeen;
  };

  std::shared_ptr<twelveGroupCenter> start(Load& load, const std::optional<std::string>& path) {
    auto model = std::make_shared<twelveGroupCenter>();
    model->setModelFinishBlock([this, &load](const std::any& result) {
      load.sectionCallsSeen.push_back(calls("getIndex").size());
      if (const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&result))
        load.sections.push_back(*section);
      else
        ++load.endMarks;
    });
    model->setModelFailedBlock([&load](const std::optional<ServiceError>&) { ++load.failures; });
    model->setConfigBlock([&load](const fnd::Json& settings) { load.settings = settings; });
    model->requestDatas(path);
    return model;
  }

  void finish(Load& load) {
    EXPECT_TRUE(runUntil([&] { return load.endMarks > 0 || load.failures > 0; }, 10));
    waitForReplies();
  }

  static std::vector<std::string> names(const Load& load) {
    std::vector<std::string> out;
    for (const auto& s : load.sections) out.push_back(s->sectionName().value_or("-"));
    return out;
  }
};

TEST_F(GroupLoaderTest, SectionsArriveInPageOrderOneRequestAtATimeThenTheEndMark) {
  // The second section fails, in each way a reply can; the first is slow to answer.
  struct Case {
    const char* name;
    standin::Fault fault;
  };
  const Case cases[] = {
      {"a refusal", {.f = "getIndex", .body = R"({"code":4041,"msg":"内容不存在"})"}},
      {"a cut reply", {.f = "getIndex", .closeAfterBytes = 10}},
      {"not JSON", {.f = "getIndex", .body = "{\"code\":0,"}},
      {"a server error", {.f = "getIndex", .status = 500, .body = ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    server->faults().add({.f = "getIndex", .times = 1, .delaySeconds = 0.3});
    Load load;
    auto model = start(load, kNewsPage);
    bool failedSecond = false;
    model->setModelFinishBlock([this, &c, &failedSecond, first = model->modelFinishBlock()](const std::any& r) {
      first(r);
      if (!failedSecond) {
        failedSecond = true;
        server->faults().add(c.fault);
      }
    });
    finish(load);

    EXPECT_EQ(names(load), (std::vector<std::string>{"焦点", "专题", "视频"}));
    EXPECT_EQ(load.endMarks, 1);
    EXPECT_EQ(load.failures, 0);
    // A section is delivered before the next one is asked for: when the first arrived, only its
    // own request had reached the stand-in, delay or not.
    EXPECT_EQ(load.sectionCallsSeen, (std::vector<std::size_t>{1, 3, 4, 4}));
    const auto sent = calls("getIndex");
    ASSERT_EQ(sent.size(), 4u);
    const char* parts[] = {"jd", "yw", "zt", "sp"};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(sent[i].params.at("path"), std::string("/clt4/czpd/xw/IPHONE/sy/") + parts[i] + "/index.json");
      EXPECT_EQ(sent[i].params.at("type"), "omspath");
      EXPECT_EQ(sent[i].params.at("lan"), "1");
    }
    const auto page = calls("getNewCPSIndex");
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].params.at("path"), kNewsPage);
    EXPECT_EQ(page[0].params.at("type"), "homeIndex");
    EXPECT_EQ(model->currentLoadSections(), 4u);
    EXPECT_EQ(model->sectionArray().size(), 4u);
    // The failed section stays as the page named it.
    EXPECT_FALSE(model->sectionArray()[1]->sectionName());
    EXPECT_TRUE(model->sectionArray()[1]->mediaList().empty());
  }
}

TEST_F(GroupLoaderTest, PageSettingsAndEmptyOrOddPages) {
  struct Case {
    const char* name;
    std::optional<fnd::Json> reply;  // none: the stand-in's own page
    std::optional<std::string> path;
    fnd::Json settings;
    std::vector<std::string> sectionPathsSent;
  };
  const Case cases[] = {
      {"the stand-in's page", std::nullopt, kMusicPage,
       {{"filterPath", "/clt4/4G/mx7roct/qt/sx/yy/index.json"}, {"areaName", "音乐"}},
       {"/clt4/czpd/yy/iphoneclient/sy/xg/index.json", "/clt4/czpd/yy/iphoneclient/sy/mv/index.json"}},
      {"no sections", fnd::Json{{"code", 0}, {"data", fnd::Json::array()}}, kMusicPage,
       {{"filterPath", ""}, {"areaName", ""}}, {}},
      {"no data list", fnd::Json{{"code", 0}, {"areaName", 7}, {"data", {{"path", "/x"}}}}, kMusicPage,
       {{"filterPath", ""}, {"areaName", "7"}}, {}},
      // An entry without a path asks for the empty path, which the service refuses.
      {"an entry without a path", fnd::Json{{"code", 0}, {"data", {{{"index", 1}}}}}, std::nullopt,
       {{"filterPath", ""}, {"areaName", ""}}, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    if (c.reply) answerOnce("getNewCPSIndex", *c.reply);
    Load load;
    start(load, c.path);
    finish(load);
    ASSERT_TRUE(load.settings);
    EXPECT_EQ(*load.settings, c.settings);
    EXPECT_EQ(load.endMarks, 1);
    EXPECT_EQ(load.failures, 0);
    EXPECT_EQ(load.sections.size(), c.reply ? 0u : 2u);
    std::vector<std::string> sent;
    for (const auto& call : calls("getIndex")) sent.push_back(call.params.at("path"));
    EXPECT_EQ(sent, c.sectionPathsSent);
    EXPECT_EQ(calls("getNewCPSIndex").at(0).params.at("path"), c.path.value_or(""));
  }
}

TEST_F(GroupLoaderTest, AFailedPageGoesToTheFailedBlockWithoutSectionsOrEndMark) {
  const standin::Fault faults[] = {
      {.f = "getNewCPSIndex", .body = R"({"code":4041,"msg":"内容不存在"})"},
      {.f = "getNewCPSIndex", .closeAfterBytes = 10},
      {.f = "getNewCPSIndex", .body = "[1,2"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.body.value_or("cut"));
    server->journal().clear();
    server->faults().add(fault);
    Load load;
    start(load, kNewsPage);
    finish(load);
    EXPECT_EQ(load.failures, 1);
    EXPECT_EQ(load.endMarks, 0);
    EXPECT_FALSE(load.settings);
    EXPECT_TRUE(calls("getIndex").empty());
  }
}

TEST_F(GroupLoaderTest, OddSectionRepliesLoseNothingThatIsThere) {
  MediaSectionInfo odd;
  odd.setSectionPath("/from/the/page.json");
  twelveGroupCenter::fillSection(odd, {{"label", "头条"}, {"more", 5}, {"areaCode", 12}, {"data", {{"a", 1}}}});
  EXPECT_FALSE(odd.sectionName());
  EXPECT_EQ(odd.morePath(), 5);
  EXPECT_FALSE(odd.sectionPath());
  EXPECT_FALSE(odd.morename());
  EXPECT_EQ(odd.areaCode(), "12");  // a number, as text
  EXPECT_TRUE(odd.mediaList().empty());

  // Stray entries among the programmes are empty programmes, in their places.
  twelveGroupCenter::fillSection(odd, {{"data", {{{"title", "一"}}, "x", {{"title", "三"}, {"clickType", "3"}}}}});
  ASSERT_EQ(odd.mediaList().size(), 3u);
  EXPECT_FALSE(odd.mediaList()[1]->title());
  EXPECT_EQ(odd.mediaList()[1]->clickType(), -1);
  EXPECT_EQ(odd.mediaList()[1]->pic_url(), "");
  EXPECT_EQ(odd.mediaList()[2]->clickType(), 3);
  EXPECT_FALSE(odd.areaCode());
}

TEST_F(GroupLoaderTest, ASectionIsReadWithItsMoreLinkAndProgrammes) {
  Load load;
  start(load, kNewsPage);
  finish(load);
  ASSERT_EQ(load.sections.size(), 4u);

  const auto& focus = *load.sections[0];
  EXPECT_EQ(focus.sectionName(), "焦点");
  EXPECT_EQ(focus.areaCode(), "12");
  EXPECT_EQ(focus.morename(), "更多");
  // The more link's page replaces the page entry's path.
  EXPECT_EQ(focus.sectionPath(), "categoryId=7&orderby=playcount");
  EXPECT_EQ(focus.morePath().value("clickType", 0), 6);
  EXPECT_EQ(focus.sectionIndex(), 1u);
  EXPECT_EQ(focus.headerImage(), "/clt4/4G/mx7roct/qt/sx/zx/index.json");
  EXPECT_EQ(focus.areaName(), "资讯");
  ASSERT_EQ(focus.mediaList().size(), 7u);

  // A section without a more link has no more name and no path left.
  const auto& topics = *load.sections[2];
  EXPECT_EQ(topics.areaCode(), "83");
  EXPECT_FALSE(topics.morename());
  EXPECT_FALSE(topics.sectionPath());
  EXPECT_TRUE(topics.morePath().is_null());
  EXPECT_EQ(topics.sectionIndex(), 3u);  // "3" as text

  struct Row {
    std::size_t index;
    std::string title;
    std::string picture;
    long clickType;
  };
  const Row rows[] = {
      {0, "城市早高峰", imageBase() + "images/poster1.png", 0},  // relative: the image base in front
      {1, "今日天气", server->baseUrl() + "/images/poster2.png", 0},  // absolute: as it came
      {3, "夜市烟火气", "", 0},                                     // none
      {6, "春耕时节", imageBase() + "images/poster1.png", -1},      // no click type
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    const auto& media = *focus.mediaList()[row.index];
    EXPECT_EQ(media.title(), row.title);
    EXPECT_EQ(media.pic_url(), row.picture);
    EXPECT_EQ(media.clickType(), row.clickType);
  }
  const auto& first = *focus.mediaList()[0];
  EXPECT_EQ(first.contentID(), "zv8200");
  EXPECT_EQ(first.clickParam(), "zv8200");
  EXPECT_EQ(first.productID(), "111");
  EXPECT_EQ(first.discription(), "早间出行路况");
  EXPECT_EQ(first.aspect(), "16:9");
}

TEST_F(GroupLoaderTest, TheLoadGoesOnAfterItsCallerLetGo) {
  Load load;
  start(load, kMusicPage);  // the model is not kept
  finish(load);
  EXPECT_EQ(names(load), (std::vector<std::string>{"新歌首发", "热门MV"}));
  EXPECT_EQ(load.endMarks, 1);
}

TEST_F(GroupLoaderTest, TheBuiltInSampleGroupsNeedNoRequest) {
  twelveGroupCenter model;
  fnd::Json groups;
  model.setModelFinishBlock([&](const std::any& result) { groups = std::any_cast<fnd::Json>(result); });
  model.requestData();
  ASSERT_TRUE(groups.is_array());
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0]["name"], "聚焦");
  EXPECT_EQ(groups[1]["data"].size(), 5u);
  EXPECT_EQ(groups[2]["name"], "新闻");
  EXPECT_TRUE(server->journal().entries().empty());
}

}  // namespace
