// The address list and the two forms against the stand-in's address book (each test's user
// starts with 张晓明's default address and 李文静's): the cards and the badge, the empty note,
// pulls, picking mode, the checks before a save, the region chosen in the picker, and the
// replies the forms wait for; with snapshots of the list and of the new-address form's picker.
#include <gtest/gtest.h>

#include "platform/ui/AlertView.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/commerce/EditPersonInfoMationController.hpp"
#include "src/commerce/MyAddAddressController.hpp"
#include "src/commerce/MyAddreeCell.hpp"
#include "src/commerce/MyAddressViewController.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/shell/VCAirPort.hpp"
#include "tests/src/commerce/OrderScreenFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using shopt::OrderScreenFixture;

constexpr const char* kRefusal = R"({"code": 4600, "msg": "地址服务维护中"})";

class AddressScreensTest : public OrderScreenFixture {
 protected:
  void TearDown() override {
    ui::AlertView::reset();
    OrderScreenFixture::TearDown();
  }

  ui::ViewControllerRef top() { return stack->topViewController(); }

  // "地址管理" as the user centre opens it (router tag 8), once its list is in.
  std::shared_ptr<MyAddressViewController> openList(bool wait = true) {
    auto router = VCAirPort::make();
    router->setPasVC(root);
    auto list = std::dynamic_pointer_cast<MyAddressViewController>(router->pushVCWithTag(8));
    EXPECT_TRUE(list) << "tag 8 opens the address list";
    EXPECT_TRUE(finishTransitions());
    if (wait) waitUntilIdle();
    return list;
  }
  std::shared_ptr<MyAddreeCell> card(const std::shared_ptr<MyAddressViewController>& list, int row) {
    list->tableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<MyAddreeCell>(list->tableView()->cellForRowAtIndexPath({0, row}));
  }
  template <typename Form>
  std::shared_ptr<Form> tapCard(const std::shared_ptr<MyAddressViewController>& list, int row) {
    EXPECT_TRUE(zt::tap(card(list, row)));
    EXPECT_TRUE(finishTransitions());
    return std::dynamic_pointer_cast<Form>(top());
  }
  std::shared_ptr<MyAddAddressController> tapAdd(const std::shared_ptr<MyAddressViewController>& list) {
    EXPECT_TRUE(zt::tap(list->navigationItem()->rightBarButtonItem()->customView()));
    EXPECT_TRUE(finishTransitions());
    return std::dynamic_pointer_cast<MyAddAddressController>(top());
  }
  // Types into the fields as a user does, then taps beside them to put the keyboard away.
  void fill(AddressFormController& form, const std::string& name, const std::string& street,
            const std::string& phone, const std::shared_ptr<ui::TextField>& phoneField) {
    for (auto [field, text] : {std::pair{form.personNameTF, name}, std::pair{form.personAddressTF, street},
                               std::pair{phoneField, phone}}) {
      field->setText("");
      zt::type(field, text);
    }
    ASSERT_TRUE(form.backGroundControl && form.backGroundControl->superview()) << "the layer that ends editing";
    ASSERT_TRUE(zt::tap(form.backGroundControl));
    EXPECT_FALSE(form.backGroundControl->superview());
  }
  void slide() {
    advance(AddressFormController::kPickerDuration + 0.3);
    settle();
  }
  // Taps the region row and waits for the picker to rise.
  std::shared_ptr<PickView> openPicker(AddressFormController& form) {
    form.tableView()->layoutIfNeeded();
    EXPECT_TRUE(zt::tap(form.tableView()->cellForRowAtIndexPath({0, AddressFormController::kRegionRow})));
    slide();
    auto picker = zt::find<PickView>(window());
    EXPECT_TRUE(picker);
    return picker;
  }
  // The names in the picker's three bands.
  static std::string bands(const std::shared_ptr<PickView>& picker) {
    std::string out;
    for (int c = 0; c < 3; ++c) {
      const int row = picker->firstPickerView()->selectedRowInComponent(c);
      out += zt::textOf(*picker->firstPickerView()->viewForRow(row, c)) + (c < 2 ? "|" : "");
    }
    return out;
  }
  // Clicks, in each column in turn, the row that many rows below its band.
  void turn(const std::shared_ptr<PickView>& picker, std::initializer_list<int> rows) {
    const ui::Rect frame = picker->convertRect(picker->bounds(), nullptr);
    const double third = frame.size.width / 3;
    int component = 0;
    for (int r : rows) {
      if (r != 0)
        zt::tapAt(*window(), {third * component + third / 2,
                              frame.origin.y + frame.size.height / 2 + r * PickView::kRowHeight});
      slide();
      ++component;
    }
  }
  void closePicker(AddressFormController& form) {
    ASSERT_TRUE(zt::tap(form.screenView));
    slide();
    EXPECT_FALSE(zt::find<PickView>(window()));
    EXPECT_FALSE(form.screenView->superview());
  }
  // Taps the form's save button and waits for what it sent.
  void tapSave(AddressFormController& form) {
    ASSERT_TRUE(zt::tap(form.bottomButton));
    waitUntilIdle();
    finishTransitions();
  }
  // The next call of `f` is lost on its way: the service never sees it and the reply breaks off.
  void cutBeforeTheService(const char* f) {
    server->faults().add({.f = f,
                          .handler = [](const standin::ServiceCall&, standin::ServerState&) { return fnd::Json::object(); },
                          .closeAfterBytes = 0});
  }
  // Lets the failure's notices go (they cover the screen while they show).
  void dismissAlerts() {
    for (int i = 0; i < 3 && ui::AlertView::visibleAlert(); ++i) {
      EXPECT_TRUE(zt::tapAlertButton("确定"));
      settle();
    }
    advance(5);
    settle();
  }
  static std::vector<std::string> names(const std::shared_ptr<MyAddressViewController>& list) {
    std::vector<std::string> out;
    for (const auto& a : list->dataArray()) out.push_back(a->userName);
    return out;
  }
};

TEST_F(AddressScreensTest, TheListShowsCardsWithTheDefaultBadge) {
  auto list = openList();
  EXPECT_EQ(list->title(), "地址管理");
  EXPECT_EQ(calls(MyAddressModel::kListFunction).size(), 1u);
  ASSERT_EQ(list->dataArray().size(), 2u);
  struct Row {
    const char* name;
    const char* phone;
    const char* street;
    double badge;
  } rows[] = {{"张晓明", "13800001111", "建国路88号3单元1201", 1}, {"李文静", "13912345678", "科技园南路16号5楼", 0}};
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    auto cell = card(list, r);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->personName->text(), rows[r].name);
    EXPECT_EQ(cell->addressNumber->text(), rows[r].phone);
    EXPECT_EQ(cell->personAddress->text(), rows[r].street);
    EXPECT_EQ(cell->deliveryStyle->text(), MyAddreeCell::kDeliveryText);
    EXPECT_EQ(cell->changyongAddress->alpha(), rows[r].badge);
    // Cards stand apart inside their 99-point rows.
    const ui::Rect rect = list->tableView()->rectForRowAtIndexPath({0, r});
    EXPECT_EQ(cell->frame().origin.y, rect.origin.y + 10);
    EXPECT_EQ(cell->frame().size.width, rect.size.width - 16);
  }
  EXPECT_FALSE(zt::findText(list->view(), MyAddressViewController::kEmptyText));
  snapshot("addresses-list.png");
}

TEST_F(AddressScreensTest, TheEmptyNoteWaitsForTheLoadAndPullsDoNotPileUp) {
  // Every list answer waits in the stand-in until released, and lists nothing.
  server->faults().add({.f = MyAddressModel::kListFunction, .times = 0, .delaySeconds = 60,
                        .body = R"({"code": 0, "info": {"result": []}})"});
  auto list = openList(false);
  EXPECT_TRUE(list->isaBool());
  EXPECT_FALSE(zt::findText(list->view(), MyAddressViewController::kEmptyText)) << "not while the first load runs";

  // A pull during the opening load starts a second load; a pull during that one adds nothing.
  // (The loading notice covers the list meanwhile: the pulls come from the control itself.)
  auto pull = [&] { list->tableView()->refreshControl()->sendActionsForControlEvents(ui::ControlEvent::ValueChanged); };
  pull();
  EXPECT_TRUE(list->isLoading());
  pull();
  ASSERT_TRUE(runUntil([&] {
    server->releaseStalls();
    return zt::requestsAnswered();
  }));
  settle();
  EXPECT_EQ(calls(MyAddressModel::kListFunction).size(), 2u);
  EXPECT_FALSE(list->isLoading());
  EXPECT_FALSE(list->tableView()->refreshControl()->isRefreshing());
  EXPECT_TRUE(zt::findText(list->view(), MyAddressViewController::kEmptyText)) << "once the loads have ended";
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(list->view()).empty());

  // A pull when nothing runs loads again.
  server->faults().clear();
  zt::drag(list->tableView(), {160, 40}, {160, 260}, 8, 0.3);
  EXPECT_TRUE(list->isLoading());
  waitUntilIdle();
  EXPECT_EQ(calls(MyAddressModel::kListFunction).size(), 3u);
  EXPECT_EQ(list->dataArray().size(), 2u);
  EXPECT_FALSE(zt::findText(list->view(), MyAddressViewController::kEmptyText));
}

TEST_F(AddressScreensTest, ChecksBeforeASave) {
  enum Outcome { Phone, Incomplete, Sent };
  struct Case {
    const char* what;
    const char* name;
    const char* street;
    const char* phone;
    bool region;
    Outcome outcome;
  } cases[] = {
      {"ten digits", "王芳", "中山路1号", "1381234567", true, Phone},
      {"twelve digits", "王芳", "中山路1号", "138123456789", true, Phone},
      {"eleven digits and a blank", "王芳", "中山路1号", "13812345678 ", true, Phone},
      {"no phone, nothing else either", "", "", "", false, Phone},
      {"no region chosen", "王芳", "中山路1号", "13812345678", false, Incomplete},
      {"no name", "", "中山路1号", "13812345678", true, Incomplete},
      {"no street", "王芳", "", "13812345678", true, Incomplete},
      {"a name of blanks", "   ", "中山路1号", "13812345678", true, Sent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server->journal().clear();
    auto form = MyAddAddressController::make();
    ASSERT_TRUE(form);
    form->view();
    EXPECT_EQ(form->personAreaName()->text(), "") << "the region row before a choice";
    form->personNameTF->setText(c.name);
    form->personAddressTF->setText(c.street);
    form->personPhoneNumber()->setText(c.phone);
    if (c.region) form->setTitleWithFristString("湖北省", "武汉市", "洪山区");
    form->save();
    waitUntilIdle();
    EXPECT_EQ(windowHudText(), c.outcome == Phone ? AddressFormController::kPhoneNotice : "");
    auto alert = ui::AlertView::visibleAlert();
    if (c.outcome == Incomplete) {
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->title(), "");
      EXPECT_EQ(alert->message(), AddressFormController::kIncompleteMessage);
      EXPECT_TRUE(zt::tapAlertButton(AddressFormController::kOkTitle));
      settle();
      EXPECT_FALSE(ui::AlertView::visibleAlert());
    } else {
      EXPECT_FALSE(alert);
    }
    EXPECT_EQ(calls(MyAddressModel::kCreateFunction).size(), c.outcome == Sent ? 1u : 0u);
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    settle();
  }
}

// The new-address form waits for the create reply: a refusal or a cut connection leaves it open
// with everything typed; the accepted address closes it and shows in the reloaded list.
TEST_F(AddressScreensTest, TheNewAddressFormWaitsForTheService) {
  auto list = openList();
  auto form = tapAdd(list);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->title(), "新增地址");
  EXPECT_FALSE(form->addressSwitch->isOn());
  fill(*form, "赵一鸣", "珞喻路1037号", "13712345678", form->personPhoneNumber());

  auto picker = openPicker(*form);
  ASSERT_TRUE(picker);
  EXPECT_EQ(bands(picker), "北京市|北京市|东城区") << "no region yet: the first rows";
  turn(picker, {2, 1, 2});
  EXPECT_EQ(bands(picker), "湖北省|宜昌市|夷陵区");
  EXPECT_EQ(form->personAreaName()->text(), "湖北省  宜昌市  夷陵区");
  snapshot("address-new-picker.png");
  closePicker(*form);
  ASSERT_TRUE(zt::tap(form->addressSwitch));
  EXPECT_TRUE(form->model()->isDefault);

  server->journal().clear();
  answer(MyAddressModel::kCreateFunction, kRefusal);
  tapSave(*form);
  EXPECT_EQ(top(), form) << "a refused address keeps the form open";
  EXPECT_NE(windowHudText().find("地址服务维护中"), std::string::npos);
  dismissAlerts();
  cutBeforeTheService(MyAddressModel::kCreateFunction);
  tapSave(*form);
  EXPECT_EQ(top(), form) << "so does a lost connection";
  dismissAlerts();
  EXPECT_EQ(form->personNameTF->text(), "赵一鸣");
  EXPECT_EQ(form->personAreaName()->text(), "湖北省  宜昌市  夷陵区");
  EXPECT_EQ(calls(MyAddressModel::kListFunction).size(), 1u) << "the lost answer: the list is asked, once";

  // A second tap while the first save is under way sends nothing more.
  ASSERT_TRUE(zt::tap(form->bottomButton));
  tapSave(*form);
  EXPECT_EQ(top(), list);
  const auto sent = calls(MyAddressModel::kCreateFunction);
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& call : sent) {
    EXPECT_EQ(call.params.at("provinceName"), "湖北省");
    EXPECT_EQ(call.params.at("cityName"), "宜昌市");
    EXPECT_EQ(call.params.at("areaName"), "夷陵区");
    EXPECT_EQ(call.params.at("area"), "夷陵区");
    EXPECT_EQ(call.params.at("isdefault"), "1");
    EXPECT_EQ(call.params.at("username"), "赵一鸣");
    EXPECT_EQ(call.params.at("phone"), "13712345678");
    EXPECT_EQ(call.params.at("address"), "珞喻路1037号");
  }
  EXPECT_EQ(functions().back(), MyAddressModel::kListFunction) << "the list reloads after the create";
  EXPECT_EQ(names(list), (std::vector<std::string>{"张晓明", "李文静", "赵一鸣"}));
  EXPECT_EQ(card(list, 2)->changyongAddress->alpha(), 1);
}

// A create whose answer is lost may have been taken by the service: the form asks the list
// before the address can go out again, so that it is never saved twice.
TEST_F(AddressScreensTest, ACreateWhoseAnswerIsLostIsNotSavedTwice) {
  auto list = openList();
  struct Case {
    const char* name;
    bool taken;         // the service took the first create before its answer broke off
    bool listReadFails; // the look at the list right after fails too
  };
  const Case cases[] = {
      {"taken", true, false},
      {"not taken", false, false},
      {"taken, the list unread at first", true, true},
      {"not taken, the list unread at first", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = tapAdd(list);
    ASSERT_TRUE(form);
    fill(*form, c.name, "珞喻路1037号", "13712345678", form->personPhoneNumber());
    form->setTitleWithFristString("湖北省", "宜昌市", "夷陵区");
    server->journal().clear();
    if (c.taken)
      server->faults().add({.f = MyAddressModel::kCreateFunction, .closeAfterBytes = 0});
    else
      cutBeforeTheService(MyAddressModel::kCreateFunction);
    if (c.listReadFails) server->faults().add({.f = MyAddressModel::kListFunction, .closeAfterBytes = 0});
    tapSave(*form);
    dismissAlerts();
    // The look at the list, then, when the address was found, the list's own reload.
    EXPECT_EQ(calls(MyAddressModel::kListFunction).size(), c.taken && !c.listReadFails ? 2u : 1u);
    if (c.taken && !c.listReadFails) {
      EXPECT_EQ(top(), list) << "found in the list: taken";
    } else {
      EXPECT_EQ(top(), form);
      EXPECT_EQ(form->answerLost(), c.listReadFails);
      tapSave(*form);
      EXPECT_EQ(top(), list);
    }
    EXPECT_EQ(calls(MyAddressModel::kCreateFunction).size(), c.taken ? 1u : 2u);
    const auto listed = names(list);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), c.name), 1) << "listed once";
  }
}

// The edit form changes a copy: the list's record follows only what the service accepted.
TEST_F(AddressScreensTest, TheEditFormChangesTheListOnlyWhenTheServiceAccepts) {
  auto list = openList();
  const auto record = list->dataArray()[1];
  auto form = tapCard<EditPersonInfoMationController>(list, 1);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->title(), "编辑地址");
  EXPECT_EQ(form->personAreaNameTF()->text(), "广东省  深圳市  南山区");
  EXPECT_EQ(form->personNameTF->text(), "李文静");
  EXPECT_EQ(form->personNumberTF()->text(), "13912345678");
  EXPECT_FALSE(form->addressSwitch->isOn());

  auto picker = openPicker(*form);
  EXPECT_EQ(bands(picker), "广东省|深圳市|南山区") << "the record's region";
  turn(picker, {1, 0, 2});
  closePicker(*form);
  EXPECT_EQ(form->personAreaNameTF()->text(), "四川省  成都市  武侯区");
  fill(*form, "李文", "天府大道100号", "13912345678", form->personNumberTF());

  answer(MyAddressModel::kUpdateFunction, kRefusal);
  tapSave(*form);
  EXPECT_EQ(top(), form);
  dismissAlerts();
  cutBeforeTheService(MyAddressModel::kUpdateFunction);
  tapSave(*form);
  EXPECT_EQ(top(), form);
  dismissAlerts();
  EXPECT_EQ(record->userName, "李文静") << "the list keeps what the service holds";
  EXPECT_EQ(record->provinceName, "广东省");
  EXPECT_EQ(card(list, 1)->personName->text(), "李文静");
  picker = openPicker(*form);
  EXPECT_EQ(bands(picker), "四川省|成都市|武侯区") << "opened again: the new choice";
  closePicker(*form);

  server->journal().clear();
  tapSave(*form);
  EXPECT_EQ(top(), list);
  const auto sent = calls(MyAddressModel::kUpdateFunction);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.at("addressNo"), "A1002");
  EXPECT_EQ(sent[0].params.at("areaName"), "武侯区");
  EXPECT_FALSE(sent[0].params.count("area"));
  EXPECT_EQ(names(list), (std::vector<std::string>{"张晓明", "李文"}));
  EXPECT_EQ(list->dataArray()[1]->provinceName, "四川省");
  EXPECT_EQ(card(list, 1)->personAddress->text(), "天府大道100号");
}

TEST_F(AddressScreensTest, DeletingAsksFirstAndWaitsForTheService) {
  auto list = openList();
  auto form = tapCard<EditPersonInfoMationController>(list, 1);
  ASSERT_TRUE(form);
  server->journal().clear();

  ASSERT_TRUE(zt::tap(form->deleteButton));
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "确定要删除吗");
  EXPECT_EQ(alert->tag(), EditPersonInfoMationController::kDeleteAlertTag);
  ASSERT_TRUE(zt::tapAlertButton("取消"));
  waitUntilIdle();
  EXPECT_TRUE(calls(MyAddressModel::kDeleteFunction).empty()) << "取消 sends nothing";
  EXPECT_EQ(top(), form);

  answer(MyAddressModel::kDeleteFunction, kRefusal);
  ASSERT_TRUE(zt::tap(form->deleteButton));
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  waitUntilIdle();
  EXPECT_EQ(top(), form) << "a refused delete keeps the form";
  dismissAlerts();
  EXPECT_EQ(list->dataArray().size(), 2u);

  ASSERT_TRUE(zt::tap(form->deleteButton));
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  waitUntilIdle();
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(top(), list);
  const auto sent = calls(MyAddressModel::kDeleteFunction);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].params.at("addressNo"), "A1002");
  EXPECT_EQ(names(list), (std::vector<std::string>{"张晓明"}));
}

// The user goes back while a save is under way: the answer still reaches the list.
TEST_F(AddressScreensTest, AnAnswerAfterTheFormWasLeftStillReachesTheList) {
  auto list = openList();
  auto waitForRelease = [&](const char* f) {
    server->faults().add({.f = f, .delaySeconds = 60});
  };
  auto release = [&] {
    ASSERT_TRUE(runUntil([&] {
      server->releaseStalls();
      return zt::requestsAnswered();
    }));
    settle();
    finishTransitions();
  };

  auto form = tapAdd(list);
  ASSERT_TRUE(form);
  form->setTitleWithFristString("上海市", "上海市", "静安区");
  fill(*form, "周小舟", "南京西路1号", "13600005678", form->personPhoneNumber());
  waitForRelease(MyAddressModel::kCreateFunction);
  ASSERT_TRUE(zt::tap(form->bottomButton));
  stack->popViewController(false);
  std::weak_ptr<ui::ViewController> left = form;
  form.reset();
  release();
  EXPECT_TRUE(left.expired()) << "the form was gone when the answer came";
  EXPECT_EQ(top(), list);
  EXPECT_EQ(names(list), (std::vector<std::string>{"张晓明", "李文静", "周小舟"}));

  auto edit = tapCard<EditPersonInfoMationController>(list, 1);
  ASSERT_TRUE(edit);
  fill(*edit, "李文静", "深南大道2号", "13912345678", edit->personNumberTF());
  waitForRelease(MyAddressModel::kUpdateFunction);
  ASSERT_TRUE(zt::tap(edit->bottomButton));
  stack->popViewController(false);
  left = edit;
  edit.reset();
  server->faults().add({.f = MyAddressModel::kListFunction, .closeAfterBytes = 0});
  release();
  dismissAlerts();
  EXPECT_EQ(top(), list);
  EXPECT_TRUE(left.expired());
  EXPECT_EQ(list->dataArray()[1]->address, "深南大道2号") << "even though the reload was lost";
}

TEST_F(AddressScreensTest, PickingModeHandsTheAddressBack) {
  auto list = std::dynamic_pointer_cast<MyAddressViewController>(
      ui::ClassRegistry::makeController(MyAddressViewController::kClassName));
  ASSERT_TRUE(list);
  list->selectType = 1;
  std::vector<std::string> picked;
  list->cellBlock = [&](const std::shared_ptr<MyAddressModel>& a) { picked.push_back(a->addressNo); };
  stack->pushViewController(list, false);
  waitUntilIdle();

  // A new address added from here comes back to the list, still picking.
  auto form = tapAdd(list);
  ASSERT_TRUE(form);
  form->setTitleWithFristString("上海市", "上海市", "徐汇区");
  fill(*form, "钱多多", "漕溪北路88号", "13600001234", form->personPhoneNumber());
  tapSave(*form);
  ASSERT_EQ(top(), list);
  ASSERT_EQ(list->dataArray().size(), 3u);

  ASSERT_TRUE(zt::tap(card(list, 2)));
  for (const auto& screen : stack->viewControllers())
    EXPECT_FALSE(std::dynamic_pointer_cast<EditPersonInfoMationController>(screen)) << "never the edit form";
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(picked, (std::vector<std::string>{list->dataArray()[2]->addressNo}));
  EXPECT_EQ(top(), root);
}

// With the debug log on, the screens log none of the names, phones, streets or regions.
TEST_F(AddressScreensTest, NothingPersonalReachesTheLog) {
  ZEVO_API_Log::showDebugInfo(true);
  testing::internal::CaptureStderr();
  auto list = openList();
  auto edit = tapCard<EditPersonInfoMationController>(list, 0);
  ASSERT_TRUE(edit);
  auto picker = openPicker(*edit);
  turn(picker, {1, 0, 0});
  closePicker(*edit);
  answer(MyAddressModel::kUpdateFunction, kRefusal);
  tapSave(*edit);
  dismissAlerts();
  stack->popViewController(false);
  auto form = tapAdd(list);
  ASSERT_TRUE(form);
  form->setTitleWithFristString("湖北省", "武汉市", "洪山区");
  fill(*form, "孙悟净", "珞喻路1号", "13500009999", form->personPhoneNumber());
  tapSave(*form);
  const std::string log = testing::internal::GetCapturedStderr();
  ZEVO_API_Log::showDebugInfo(false);
  for (const char* secret : {"张晓明", "13800001111", "建国路88号", "朝阳区", "北京市", "上海市", "李文静", "孙悟净",
                             "13500009999", "珞喻路1号", "洪山区", "武汉市", "湖北省"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
