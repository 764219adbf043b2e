// The mail composer stand-in: what it keeps of a presented message, the answer its state
// sets, and a message it could not keep, which is never reported sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/AppHome.hpp"
#include "platform/outside/MailComposer.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using outside::MailComposer;
using Result = MailComposer::Result;

class MailComposerTest : public zt::UiTest {
 protected:
  // Presents a composer over the window's root and waits for its one answer.
  std::optional<Result> present() {
    auto root = std::make_shared<ui::ViewController>();
    window()->setRootViewController(root);
    settle();
    auto composer = ui::make<MailComposer>();
    composer->setSubject("主题");
    composer->setToRecipients({"a@zevo.invalid"});
    composer->setMessageBody("<b>正文</b>", true);
    std::optional<Result> answer;
    int answers = 0;
    composer->didFinish = [&](MailComposer&, Result result) {
      answer = result;
      ++answers;
    };
    root->presentViewController(composer, false);
    EXPECT_TRUE(runUntil([&] { return answer.has_value(); }));
    settle();
    EXPECT_EQ(answers, 1);
    return answer;
  }
};

TEST_F(MailComposerTest, KeepsTheMessageAndAnswersAsItsStateSays) {
  EXPECT_TRUE(MailComposer::canSendMail());
  EXPECT_EQ(present(), Result::Sent);
  auto kept = MailComposer::sentMessages();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].subject, "主题");
  EXPECT_EQ(kept[0].recipients, (std::vector<std::string>{"a@zevo.invalid"}));
  EXPECT_EQ(kept[0].body, "<b>正文</b>");
  EXPECT_TRUE(kept[0].isHTML);

  for (Result result : {Result::Cancelled, Result::Saved, Result::Failed}) {
    MailComposer::setResult(result);
    EXPECT_EQ(present(), result);
  }
  MailComposer::setCanSendMail(false);
  EXPECT_FALSE(MailComposer::canSendMail());
}

// Where the message cannot be written down (its folder is a file), a send or a save is
// reported as failed; a cancel stays a cancel.
TEST_F(MailComposerTest, AMessageThatCannotBeKeptIsNotSent) {
  const auto folder = fnd::AppHome::library() / "Outside" / "Mail";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "sent") << "not a folder";
  EXPECT_EQ(present(), Result::Failed);
  MailComposer::setResult(Result::Saved);
  EXPECT_EQ(present(), Result::Failed);
  MailComposer::setResult(Result::Cancelled);
  EXPECT_EQ(present(), Result::Cancelled);
  EXPECT_TRUE(MailComposer::sentMessages().empty());
}

}  // namespace
