#include <gtest/gtest.h>

#include <set>

#include "src/library/FavoriteModel.hpp"
#include "src/library/HistoryModel.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/service/ZEVO_API.hpp"
#include "tests/src/library/LibraryFixture.hpp"
#include "tools/standin/Replies.hpp"

namespace {

using libt::LibraryFixture;

// How often each block of one operation ran, and with what.
template <typename Result>
struct Answered {
  int finished = 0;
  int failed = 0;
  Result result{};
  std::optional<ServiceError> error;
};

struct Nothing {};

template <typename Result>
auto doneInto(Answered<Result>& out) {
  return [&out] { ++out.finished; };
}
template <typename Result>
auto listInto(Answered<Result>& out) {
  return [&out](const Result& list) {
    ++out.finished;
    out.result = list;
  };
}
template <typename Result>
auto errorInto(Answered<Result>& out) {
  return [&out](const std::optional<ServiceError>& error) {
    ++out.failed;
    out.error = error;
  };
}

using FavouriteList = Answered<FavoriteModel::ItemList>;
using HistoryList = Answered<HistoryModel::RecordList>;

std::vector<std::string> favouriteIds(const FavoriteModel::ItemList& items) {
  std::vector<std::string> ids;
  for (auto& item : items) ids.push_back(item->contentId().value_or(item->liveId().value_or("?")));
  return ids;
}

class FavoriteModelTest : public LibraryFixture {
 protected:
  void add(const std::string& id, long playType) {
    Answered<Nothing> out;
    FavoriteModel().addFavoriteToServerWithContentId(id, playType, doneInto(out), errorInto(out));
    waitUntilIdle();
    ASSERT_EQ(out.finished, 1) << id;
  }
  std::optional<bool> isFavourite(const std::string& id) {
    std::optional<bool> answer;
    FavoriteModel().isParagramInFavoriteListByContentID(
        id, [&](bool in) { answer = in; }, [](const std::optional<ServiceError>&) {});
    waitUntilIdle();
    return answer;
  }
  FavouriteList mergedPage(int page) {
    FavouriteList out;
    FavoriteModel().getFavoriteListByPage(page, listInto(out), errorInto(out));
    waitUntilIdle();
    return out;
  }
};

// Add, check, list and delete go round the stand-in, which keeps each user's list.
TEST_F(FavoriteModelTest, AddedProgrammesAndChannelsAreListedCheckedAndDeleted) {
  add("zv1001", 1);
  add("zv1002", 1);
  add("live01", 0);
  add("live02", 2);  // a live programme: content type "2", which the merged list never asks for
  const auto added = calls(FavoriteModel::kAddFunction);
  ASSERT_EQ(added.size(), 4u);
  EXPECT_EQ(added[0].params.at("contentid"), "zv1001");
  EXPECT_EQ(added[0].params.at("contentType"), "1");
  EXPECT_EQ(added[0].params.at("pcode"), "4");
  EXPECT_EQ(added[2].params.at("contentType"), "3");
  EXPECT_EQ(added[3].params.at("contentType"), "2");

  EXPECT_EQ(isFavourite("zv1001"), true);
  EXPECT_EQ(isFavourite("zv1003"), false);

  server->journal().clear();
  auto page = mergedPage(1);
  ASSERT_EQ(page.finished, 1);
  EXPECT_EQ(page.failed, 0);
  // On-demand entries first (newest first), then the live channel with its programme on air.
  ASSERT_EQ(favouriteIds(page.result), (std::vector<std::string>{"zv1002", "zv1001", "live01"}));
  EXPECT_TRUE(page.result[2]->forLive());
  EXPECT_TRUE(page.result[2]->startTime().has_value()) << "the now-playing fields are filled";
  std::vector<std::string> order;
  for (auto& call : server->journal().entries()) {
    auto type = call.params.find("contentType");
    order.push_back(call.f + ":" + (type == call.params.end() ? "" : type->second));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"favouritelist_v2:1", "favouritelist_v2:3", "nowProgram:"}));
  const auto lists = calls(FavoriteModel::kListFunction);
  EXPECT_EQ(lists[0].params.at("psize"), "10");
  EXPECT_EQ(lists[0].params.at("pno"), "1");
  EXPECT_EQ(lists[0].params.at("otherAttrs"), FavoriteModel::kListAttrs);

  // Page 2 drops the first on-demand entry of its page (here the page is empty) and keeps every
  // live one.
  EXPECT_TRUE(mergedPage(2).result.empty());

  server->journal().clear();
  Answered<Nothing> deleted;
  FavoriteModel().deleSingleFaoriteItemWithContentId("zv1001", 7, doneInto(deleted), errorInto(deleted));
  waitUntilIdle();
  EXPECT_EQ(deleted.finished, 1);
  const auto deletes = calls(FavoriteModel::kDeleteFunction);
  ASSERT_EQ(deletes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(deletes[i].params.at("contentType"), std::to_string(i + 1));
  EXPECT_EQ(isFavourite("zv1001"), false);
  EXPECT_EQ(favouriteIds(mergedPage(1).result), (std::vector<std::string>{"zv1002", "live01"}));

  server->journal().clear();
  Answered<Nothing> all;
  FavoriteModel().deleAllFaoriteItems(doneInto(all), errorInto(all));
  waitUntilIdle();
  EXPECT_EQ(all.finished, 1);
  ASSERT_EQ(calls(FavoriteModel::kDeleteFunction).size(), 3u);
  for (auto& call : calls(FavoriteModel::kDeleteFunction)) EXPECT_EQ(call.params.at("contentid"), "");
  EXPECT_TRUE(mergedPage(1).result.empty());
}

TEST_F(FavoriteModelTest, NoContentIdSendsNothing) {
  int blocks = 0;
  auto done = [&] { ++blocks; };
  auto failed = [&](const std::optional<ServiceError>&) { ++blocks; };
  FavoriteModel model;
  model.addFavoriteToServerWithContentId(std::nullopt, 1, done, failed);
  model.deleSingleFaoriteItemWithContentId(std::nullopt, 1, done, failed);
  model.isParagramInFavoriteListByContentID(
      std::nullopt, [&](bool) { ++blocks; }, failed);
  waitUntilIdle();
  EXPECT_EQ(blocks, 0);
  EXPECT_TRUE(server->journal().entries().empty());
}

// Each device token has favourites of its own: another one neither sees nor deletes them.
TEST_F(FavoriteModelTest, TwoTokensKeepTheirOwnFavourites) {
  auto signInAs = [&](const std::string& token) {
    ZEVO_API::resetService();
    ZEVO_API::setTestDomain(server->baseUrl());
    ZEVO_API::initAPI("library-app", "library-device", "library-secret", "4", "1", "ch-1", "4", token);
  };
  const std::string mine = "library-pair";
  signInAs(mine + "-a");
  add("zv1001", 1);
  signInAs(mine + "-b");
  EXPECT_EQ(isFavourite("zv1001"), false);
  EXPECT_TRUE(mergedPage(1).result.empty());
  Answered<Nothing> cleared;
  FavoriteModel().deleAllFaoriteItems(doneInto(cleared), errorInto(cleared));
  waitUntilIdle();
  ASSERT_EQ(cleared.finished, 1);
  signInAs(mine + "-a");
  EXPECT_EQ(isFavourite("zv1001"), true);
  EXPECT_EQ(favouriteIds(mergedPage(1).result), (std::vector<std::string>{"zv1001"}));
}

// Refusals and replies that are not what they should be reach the failed block with the
// service's message; a membership reply without a usable "in" means no.
TEST_F(FavoriteModelTest, RefusalsAndMalformedReplies) {
  struct Case {
    const char* name;
    std::string body;
    long long code;
    const char* message;
  };
  const Case cases[] = {
      {"refused", R"({"code":3101,"msg":"收藏数量已达上限"})", 3101, "收藏数量已达上限"},
      {"not JSON", "<html>busy</html>", 0, "无数据"},
      {"null code", R"({"code":null})", -1, "数据错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->faults().add({.f = FavoriteModel::kAddFunction, .body = c.body});
    Answered<Nothing> out;
    FavoriteModel().addFavoriteToServerWithContentId("zv1001", 1, doneInto(out), errorInto(out));
    waitUntilIdle();
    EXPECT_EQ(out.finished, 0);
    ASSERT_EQ(out.failed, 1);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->code, c.code);
    EXPECT_EQ(out.error->localizedDescription, c.message);
  }

  for (const char* body : {R"({"code":0,"info":{"in":null}})", R"({"code":0})", R"({"code":0,"info":[1]})"}) {
    server->faults().add({.f = FavoriteModel::kCheckFunction, .body = body});
    EXPECT_EQ(isFavourite("zv1001"), false) << body;
  }
  server->faults().add({.f = FavoriteModel::kCheckFunction, .body = R"({"code":0,"info":{"in":"1"}})"});
  EXPECT_EQ(isFavourite("zv1009"), true);
}

// A delete whose second request fails reports that failure once and does not finish.
TEST_F(FavoriteModelTest, ADeleteFinishesOnItsThirdRequestAlone) {
  server->faults().add({.f = FavoriteModel::kDeleteFunction,
                        .times = 0,
                        .handler = [](const standin::ServiceCall& call, standin::ServerState&) {
                          return call.param("contentType") == "2" ? standin::errorReply(3102, "删除失败")
                                                                  : standin::okReply();
                        }});
  Answered<Nothing> out;
  FavoriteModel().deleSingleFaoriteItemWithContentId("zv1001", 1, doneInto(out), errorInto(out));
  waitUntilIdle();
  EXPECT_EQ(out.failed, 1);
  EXPECT_EQ(out.finished, 0) << "an entry still kept under one content type is no deleted favourite";
  EXPECT_EQ(out.error->code, 3102);
}

// Either half of the merged list can fail: the other half is delivered; both failing reach
// the failed block once, with the second error, after a toast each.
TEST_F(FavoriteModelTest, AMergedPageDeliversTheHalfThatAnswered) {
  add("zv1001", 1);
  add("live01", 0);
  auto refuseType = [&](const char* type) {
    const std::string wanted = type;
    server->faults().add({.f = FavoriteModel::kListFunction,
                          .times = 0,
                          .handler = [wanted](const standin::ServiceCall& call, standin::ServerState&) {
                            if (call.param("contentType") == wanted)
                              return standin::errorReply(3100 + std::stoi(wanted), "列表失败" + wanted);
                            return standin::okReply(
                                {{"info", {{"data", {{{"contentId", "zv1001"}, {"title", "山海之间"}}}}}}});
                          }});
  };
  refuseType("1");
  auto page = mergedPage(1);
  EXPECT_EQ(page.finished, 1);
  EXPECT_EQ(page.failed, 0);
  EXPECT_EQ(favouriteIds(page.result), (std::vector<std::string>{"zv1001"}));
  EXPECT_EQ(windowHudText(), "列表失败1");

  server->faults().clear();
  refuseType("3");
  page = mergedPage(1);
  EXPECT_EQ(page.finished, 1);
  EXPECT_EQ(favouriteIds(page.result), (std::vector<std::string>{"zv1001"}));

  server->faults().clear();
  server->faults().add(
      {.f = FavoriteModel::kListFunction, .times = 0, .body = R"({"code":3110,"msg":"忙"})"});
  page = mergedPage(1);
  EXPECT_EQ(page.finished, 0);
  ASSERT_EQ(page.failed, 1);
  EXPECT_EQ(page.error->code, 3110);
  EXPECT_EQ(calls(FavoriteModel::kListFunction).size(), 6u);
}

// List replies whose entries are not what they should be: elements that are no dictionary, ids
// that are missing, null or numbers, and an `info` of the wrong type. Each page still answers
// once, with one entry per element of the list, and nothing asks for a live programme that has
// no id.
TEST_F(FavoriteModelTest, MalformedListEntriesStillGiveOnePage) {
  struct Case {
    const char* body;
    std::size_t items;
  };
  const Case cases[] = {
      {R"({"code":0,"info":{"data":[1,"x",null,{"contentId":null},{"contentId":7,"liveId":""}]}})", 5},
      {R"({"code":0,"info":{"data":{"contentId":"zv1001"}}})", 0},
      {R"({"code":0,"info":"data"})", 0},
      {R"({"code":0,"info":{"data":[{"liveId":5},{"freeLiveId":"live01"}]}})", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server->faults().add({.f = FavoriteModel::kListFunction, .body = c.body});
    FavouriteList out;
    FavoriteModel().getSingeTypeFavoriteListByPage(1, 1, listInto(out), errorInto(out));
    waitUntilIdle();
    EXPECT_EQ(out.finished + out.failed, 1);
    EXPECT_EQ(out.result.size(), c.items);
  }
}

class HistoryModelTest : public LibraryFixture {
 protected:
  void record(const std::string& id, long playType, unsigned index, long seconds) {
    Answered<Nothing> out;
    HistoryModel().addHistoryToServerWithContentId(id, playType, index, seconds, doneInto(out),
                                                   errorInto(out));
    waitUntilIdle();
    ASSERT_EQ(out.finished, 1) << id;
  }
  HistoryList merged(HistoryModel& model, int page = 1) {
    HistoryList out;
    model.getHistoryListByPage(page, listInto(out), errorInto(out));
    waitUntilIdle();
    return out;
  }
};

TEST_F(HistoryModelTest, RecordedPlaysAreListedMergedAndDeleted) {
  record("zv1001", 1, 2, 0);
  record("zv1002", 3, 0, 95);
  record("live01", 0, 0, 30);
  record("live02", 0, 0, 31);
  record("live03", 2, 0, 40);
  const auto sent = calls(HistoryModel::kAddFunction);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].params.at("contentId"), "zv1001");
  EXPECT_EQ(sent[0].params.at("playedtime"), "1") << "a played time of 0 goes as 1";
  EXPECT_EQ(sent[0].params.at("indexid"), "2");
  EXPECT_EQ(sent[0].params.at("plat"), "32");
  EXPECT_EQ(sent[1].params.at("contentType"), "1") << "a downloaded file is on-demand";
  EXPECT_EQ(sent[2].params.at("contentType"), "3");
  EXPECT_EQ(sent[4].params.at("contentType"), "2");

  HistoryModel model;
  auto first = merged(model);
  ASSERT_EQ(first.finished, 1);
  ASSERT_EQ(first.result.size(), 4u);
  EXPECT_EQ(first.result[0]->contentID(), "zv1002");
  EXPECT_EQ(first.result[0]->playedTime(), 95u);
  EXPECT_EQ(first.result[0]->ptype(), 1);
  EXPECT_FALSE(std::dynamic_pointer_cast<LiveMediaInfo>(first.result[1]));
  auto live = std::dynamic_pointer_cast<LiveMediaInfo>(first.result[2]);
  ASSERT_TRUE(live);
  EXPECT_EQ(live->liveId(), "live02");
  EXPECT_EQ(live->freeliveId(), "live02");
  EXPECT_EQ(live->ptype(), 0);
  EXPECT_GT(live->time(), 0);
  EXPECT_TRUE(model.zhiboF5());
  EXPECT_EQ(model.dataArray().size(), 4u);
  const auto lists = calls(HistoryModel::kListFunction);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].params.at("psize"), "40");
  EXPECT_EQ(lists[0].params.at("ptype"), "2");
  EXPECT_EQ(lists[1].params.at("contentType"), "3");

  // Until the flag is cleared a merge asks for the on-demand part only.
  server->journal().clear();
  auto second = merged(model);
  EXPECT_EQ(second.result.size(), 2u);
  EXPECT_EQ(calls(HistoryModel::kListFunction).size(), 1u);

  Answered<Nothing> one;
  HistoryModel().deleSingleHistoryItemWithContentId("zv1002", doneInto(one), errorInto(one));
  waitUntilIdle();
  EXPECT_EQ(one.finished, 1);
  EXPECT_EQ(windowHudText(), HistoryModel::kDeletedOneText);
  EXPECT_EQ(calls(HistoryModel::kDeleteFunction).size(), 3u);
  model.setZhiboF5(false);
  EXPECT_EQ(merged(model).result.size(), 3u);

  server->journal().clear();
  Answered<Nothing> all;
  HistoryModel().deleAllHistoryItemsfinish(doneInto(all), errorInto(all));
  waitUntilIdle();
  EXPECT_EQ(all.finished, 1);
  EXPECT_EQ(windowHudText(), HistoryModel::kDeletedAllText);
  const auto deletes = calls(HistoryModel::kDeleteFunction);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].params.at("contentIds"), "");
  EXPECT_EQ(deletes[0].params.at("contentType"), "1");
  model.setZhiboF5(false);
  // Only the live programme (content type "2") is left, which the merged list never shows.
  EXPECT_EQ(merged(model).result.size(), 2u);
}

TEST_F(HistoryModelTest, RefusalsAndMalformedRepliesFailWithAToast) {
  server->faults().add({.f = HistoryModel::kAddFunction, .body = R"({"code":3201,"msg":"记录失败"})"});
  Answered<Nothing> refused;
  HistoryModel().addHistoryToServerWithContentId("zv1001", 1, 0, 10, doneInto(refused), errorInto(refused));
  waitUntilIdle();
  ASSERT_EQ(refused.failed, 1);
  EXPECT_EQ(refused.error->code, 3201);
  EXPECT_EQ(windowHudCount(), 0) << "the record leaves its failure to the caller";

  // A live part that fails leaves the on-demand part, and the flag set.
  server->faults().add({.f = HistoryModel::kListFunction,
                        .times = 0,
                        .handler = [](const standin::ServiceCall& call, standin::ServerState&) {
                          if (call.param("contentType") == "3") return fnd::Json("not an object");
                          return standin::okReply({{"info", {{{"contentId", "zv1001"}, {"length", 30}}}}});
                        }});
  HistoryModel model;
  auto page = merged(model);
  EXPECT_EQ(page.finished, 1);
  EXPECT_EQ(page.failed, 0);
  ASSERT_EQ(page.result.size(), 1u);
  EXPECT_EQ(page.result[0]->duration(), "30");
  EXPECT_TRUE(model.zhiboF5());
  EXPECT_EQ(windowHudText(), "无数据");

  // An on-demand part that fails leaves the flag alone and delivers the live part.
  server->faults().clear();
  server->faults().add({.f = HistoryModel::kListFunction, .body = "garbage"});
  HistoryModel fresh;
  page = merged(fresh);
  EXPECT_EQ(page.finished, 1);
  EXPECT_FALSE(fresh.zhiboF5());

  // Both failing: one call of the failed block, with the second error.
  server->faults().add({.f = HistoryModel::kListFunction, .body = R"({"code":3202,"msg":"一"})"});
  server->faults().add({.f = HistoryModel::kListFunction, .body = R"({"code":3203,"msg":"二"})"});
  page = merged(fresh);
  EXPECT_EQ(page.finished, 0);
  ASSERT_EQ(page.failed, 1);
  EXPECT_EQ(page.error->code, 3203);
}

// History entries that are no dictionary or carry ids and numbers of the wrong type become
// records all the same; an `info` that is no list is an empty page.
TEST_F(HistoryModelTest, MalformedHistoryEntriesStillGiveOnePage) {
  struct Case {
    const char* body;
    std::size_t records;
  };
  const Case cases[] = {
      {R"({"code":0,"info":[1,null,{"contentId":null,"time":"abc","playedtime":-5},{"contentId":12,"playedtime":1e300}]})",
       4},
      {R"({"code":0,"info":{"contentId":"zv1001"}})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    for (int type : {1, 3}) {
      server->faults().add({.f = HistoryModel::kListFunction, .body = c.body});
      HistoryList out;
      HistoryModel().getSingeTypeHistoryListByPage(1, type, listInto(out), errorInto(out));
      waitUntilIdle();
      EXPECT_EQ(out.finished, 1);
      ASSERT_EQ(out.result.size(), c.records);
      for (const auto& r : out.result) EXPECT_EQ(r->ptype(), type == 1 ? 1 : 0);
    }
  }
}

// A delete of one entry goes to all three content types; it is done only when all three are.
// Any refusal reaches the failed block once, with the first error, and nothing reports
// success: no finish, and for the history no "deleted" HUD but the error's toast.
TEST_F(HistoryModelTest, DeletesFinishOnlyWhenAllThreeContentTypesAreDeleted) {
  struct Case {
    const char* name;
    std::set<std::string> refused;  // content types the service refuses
    long long firstCode;
  };
  const Case cases[] = {
      {"none", {}, 0},       {"first", {"1"}, 3301},          {"second", {"2"}, 3302},
      {"third", {"3"}, 3303}, {"all", {"1", "2", "3"}, 3301},
  };
  auto refuse = [&](const std::string& f, const std::set<std::string>& types) {
    server->faults().add({.f = f,
                          .times = 0,
                          .handler = [types](const standin::ServiceCall& call, standin::ServerState&) {
                            const std::string type = call.param("contentType");
                            return types.count(type) ? standin::errorReply(3300 + std::stoi(type), "删除失败" + type)
                                                     : standin::okReply();
                          }});
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool ok = c.refused.empty();
    server->faults().clear();
    refuse(FavoriteModel::kDeleteFunction, c.refused);
    refuse(HistoryModel::kDeleteFunction, c.refused);

    Answered<Nothing> favourite;
    FavoriteModel().deleSingleFaoriteItemWithContentId("zv1001", 1, doneInto(favourite), errorInto(favourite));
    waitUntilIdle();
    EXPECT_EQ(favourite.finished, ok ? 1 : 0);
    EXPECT_EQ(favourite.failed, ok ? 0 : 1);
    if (!ok) {
      EXPECT_EQ(favourite.error->code, c.firstCode);
    }
    EXPECT_EQ(calls(FavoriteModel::kDeleteFunction).size(), 3u);

    ui::ProgressHUD::hideAllHUDsForView(window(), false);
    Answered<Nothing> history;
    HistoryModel().deleSingleHistoryItemWithContentId("zv1002", doneInto(history), errorInto(history));
    waitUntilIdle();
    EXPECT_EQ(history.finished, ok ? 1 : 0);
    EXPECT_EQ(history.failed, ok ? 0 : 1);
    if (!ok) {
      EXPECT_EQ(history.error->code, c.firstCode);
    }
    EXPECT_EQ(windowHudText(), ok ? std::string(HistoryModel::kDeletedOneText)
                                  : "删除失败" + std::to_string(c.firstCode - 3300));
    EXPECT_EQ(calls(HistoryModel::kDeleteFunction).size(), 3u);
    server->journal().clear();
  }
}

// A merge reads whether the live part was had when it starts: a second merge begun (after the
// flag was cleared) while the first is still out gets the live entries as well.
TEST_F(HistoryModelTest, OverlappingMergesEachDeliverTheLivePart) {
  record("zv1001", 1, 0, 10);
  record("live01", 0, 0, 30);
  HistoryModel model;
  HistoryList first, second;
  model.getHistoryListByPage(1, listInto(first), errorInto(first));
  model.setZhiboF5(false);
  model.getHistoryListByPage(1, listInto(second), errorInto(second));
  waitUntilIdle();
  EXPECT_EQ(first.result.size(), 2u);
  EXPECT_EQ(second.result.size(), 2u);
}

}  // namespace
