#include "src/commerce/MyAddAddressController.hpp"

#include <algorithm>

#include "platform/ui/ClassRegistry.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"

std::shared_ptr<MyAddAddressController> MyAddAddressController::make() {
  return std::dynamic_pointer_cast<MyAddAddressController>(
      ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName));
}

void MyAddAddressController::viewDidLoad() {
  AddressFormController::viewDidLoad();
  model()->isDefault = false;
  addressSwitch->setOn(false);
  setTitle(kTitle);
  showRegion();
}

namespace {

// Whether the service's answer to a request was lost: a failure that carries no code of the
// service (a transport error, an empty or unreadable reply) says nothing of what it did.
bool answerWasLost(const std::optional<ServiceError>& error) {
  if (!error || error->domain != NSErrorBpExtension::kDomain) return true;
  return error->code == 0 || error->code == -1;
}

bool sameAddress(const MyAddressModel& a, const MyAddressModel& b) {
  return a.userName == b.userName && a.phone == b.phone && a.provinceName == b.provinceName &&
         a.cityName == b.cityName && a.areaName == b.areaName && a.address == b.address &&
         a.isDefault == b.isDefault;
}

}  // namespace

void MyAddAddressController::send() {
  takeFields();
  if (!lost_) {
    create();
    return;
  }
  // The earlier create may have been taken: only when the list lacks it does this one go out.
  lookForLostAddress([](MyAddAddressController& form) { form.create(); });
}

std::function<void()> MyAddAddressController::taken(std::shared_ptr<MyAddressModel> sent) {
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The list hears of an accepted address even when the user has left the form meanwhile.
  return [weak, sent = std::move(sent), block = block_] {
    if (block) block(*sent);
    auto form = std::static_pointer_cast<MyAddAddressController>(weak.lock());
    if (!form) return;
    form->sending_ = false;
    form->popAnimated();
  };
}

void MyAddAddressController::create() {
  const auto sent = model()->copy();
  sending_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  MyAddressModel().addPersonInformationToServerWithAddressModel(
      *sent, [done = taken(sent)](const fnd::Json&) { done(); },
      [weak, sent](const std::optional<ServiceError>& error) {
        auto form = std::static_pointer_cast<MyAddAddressController>(weak.lock());
        if (!form) return;
        form->sending_ = false;
        if (!answerWasLost(error)) return;
        form->lost_ = sent;
        form->lookForLostAddress([](MyAddAddressController&) {});
      });
}

void MyAddAddressController::lookForLostAddress(std::function<void(MyAddAddressController&)> notThere) {
  sending_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<MyAddAddressController>(weak.lock()); };
  MyAddressModel().requestData(
      [self, lost = lost_, done = taken(lost_), notThere = std::move(notThere)](const std::any& result) {
        const auto* list = std::any_cast<MyAddressModel::AddressList>(&result);
        const bool found = list && std::any_of(list->begin(), list->end(), [&](const auto& record) {
                             return record && sameAddress(*record, *lost);
                           });
        auto form = self();
        if (form && form->lost_ == lost) form->lost_ = nullptr;
        if (found) {
          done();
          return;
        }
        if (!form) return;
        form->sending_ = false;
        notThere(*form);
      },
      [self](const std::optional<ServiceError>&) {
        if (auto form = self()) form->sending_ = false;
      });
}
