#pragma once

#include <optional>
#include <string>

// The alerts of the share handlers: the offer to install a missing app (tag 999; any button
// but the cancel button opens the store page), and an answer's code and text ("[code]text"
// under the app's name, one button).
namespace ShareAlerts {
void showInstallOffer(const std::string& title, const std::string& storeUrl);
void showAnswer(const std::string& appName, int code, const std::optional<std::string>& text);
}  // namespace ShareAlerts
