// The text-message composer stand-in: what it keeps of a presented message and for whom, the
// answer its state sets or a person gives, and a message it could not keep, never reported sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/AppHome.hpp"
#include "platform/outside/MessageComposer.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using outside::MessageComposer;
using SmsResult = MessageComposer::Result;

class SmsAnswers : public MessageComposer::Delegate {
 public:
  void messageComposeViewController(MessageComposer&, SmsResult result) override { results.push_back(result); }
  std::vector<SmsResult> results;
};

class MessageComposerTest : public zt::UiTest {
 protected:
  // Presents a composer over the window's root and taps its button of that title, if any.
  std::optional<SmsResult> present(const char* button = nullptr) {
    auto root = std::make_shared<ui::ViewController>();
    window()->setRootViewController(root);
    settle();
    auto composer = ui::make<MessageComposer>();
    composer->setBody("1,30150000062,1,secret-token");
    composer->setRecipients({"1069006200062"});
    composer->setBarTintColor(ui::Color::rgba(1, 1, 0));
    auto answers = std::make_shared<SmsAnswers>();
    composer->setMessageComposeDelegate(answers);
    root->presentViewController(composer, false);
    settle();
    if (button) EXPECT_TRUE(zt::tap(zt::findButton(composer->view(), button)));
    settle();
    EXPECT_LE(answers->results.size(), 1u);
    root->dismissViewController(false);
    settle();
    if (answers->results.empty()) return std::nullopt;
    return answers->results.front();
  }
};

TEST_F(MessageComposerTest, KeepsTheMessageForTheOwnerAndAnswersAsItsStateSays) {
  EXPECT_TRUE(MessageComposer::isAvailable());
  EXPECT_TRUE(MessageComposer::canSendText());
  MessageComposer::setResult(SmsResult::Sent);
  EXPECT_EQ(present(), SmsResult::Sent);
  auto kept = MessageComposer::keptMessages();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].body, "1,30150000062,1,secret-token");
  EXPECT_EQ(kept[0].recipients, std::vector<std::string>{"1069006200062"});
  EXPECT_EQ(kept[0].barTint, "#FFFF00");
  const auto file = fnd::AppHome::library() / "Outside" / "Messages" / "sent" / "1.json";
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  for (SmsResult result : {SmsResult::Cancelled, SmsResult::Failed}) {
    MessageComposer::setResult(result);
    EXPECT_EQ(present(), result);
  }
  MessageComposer::setAvailable(false);
  MessageComposer::setCanSendText(false);
  EXPECT_FALSE(MessageComposer::isAvailable());
  EXPECT_FALSE(MessageComposer::canSendText());
}

// With no answer set, the composer waits for a person's "发送" or "取消".
TEST_F(MessageComposerTest, APersonAnswersWithTheButtons) {
  MessageComposer::setResult(std::nullopt);
  EXPECT_EQ(present(), std::nullopt);
  EXPECT_EQ(present(MessageComposer::kSendTitle), SmsResult::Sent);
  EXPECT_EQ(present(MessageComposer::kCancelTitle), SmsResult::Cancelled);
}

// Where the message cannot be written down (its folder is a file), a send is reported as
// failed; a cancel stays a cancel.
TEST_F(MessageComposerTest, AMessageThatCannotBeKeptIsNotSent) {
  const auto folder = fnd::AppHome::library() / "Outside" / "Messages";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "sent") << "not a folder";
  MessageComposer::setResult(SmsResult::Sent);
  EXPECT_EQ(present(), SmsResult::Failed);
  MessageComposer::setResult(std::nullopt);
  EXPECT_EQ(present(MessageComposer::kSendTitle), SmsResult::Failed);
  MessageComposer::setResult(SmsResult::Cancelled);
  EXPECT_EQ(present(), SmsResult::Cancelled);
  EXPECT_TRUE(MessageComposer::keptMessages().empty());
}

}  // namespace
