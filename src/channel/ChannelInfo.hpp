#pragma once

#include <optional>
#include <string>

// A channel block as the older channel pages described it; no list fills it today.
struct ChannelInfo {
  std::optional<std::string> hdname;
  std::optional<std::string> morename;
  std::optional<std::string> moreBT;
  std::optional<std::string> Cname;
  std::optional<std::string> Ccontent;
  std::optional<std::string> CimgURL;
  std::optional<std::string> productID;
};
