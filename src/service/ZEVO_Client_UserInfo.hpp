#pragma once

#include <optional>
#include <string>

// The identity and state that ride on the service client's requests. Every field is text and
// may be absent. The record lives in memory only. appSecret is the signing key and is never
// sent; os to imsi travel only where a request kind lists them; appid to iosid are the client
// parameters added to every request.
class ZEVO_Client_UserInfo {
 public:
  using Text = std::optional<std::string>;

  const Text& appSecret() const { return appSecret_; }
  void setAppSecret(Text value) { appSecret_ = std::move(value); }
  const Text& os() const { return os_; }
  void setOs(Text value) { os_ = std::move(value); }
  const Text& nettype() const { return nettype_; }
  void setNettype(Text value) { nettype_ = std::move(value); }
  const Text& resolution() const { return resolution_; }
  void setResolution(Text value) { resolution_ = std::move(value); }
  const Text& ver() const { return ver_; }
  void setVer(Text value) { ver_ = std::move(value); }
  const Text& uname() const { return uname_; }
  void setUname(Text value) { uname_ = std::move(value); }
  const Text& upass() const { return upass_; }
  void setUpass(Text value) { upass_ = std::move(value); }
  const Text& nickName() const { return nickName_; }
  void setNickName(Text value) { nickName_ = std::move(value); }
  const Text& terminal() const { return terminal_; }
  void setTerminal(Text value) { terminal_ = std::move(value); }
  const Text& imsi() const { return imsi_; }
  void setImsi(Text value) { imsi_ = std::move(value); }
  const Text& appid() const { return appid_; }
  void setAppid(Text value) { appid_ = std::move(value); }
  const Text& devid() const { return devid_; }
  void setDevid(Text value) { devid_ = std::move(value); }
  const Text& channelID() const { return channelID_; }
  void setChannelID(Text value) { channelID_ = std::move(value); }
  const Text& token() const { return token_; }
  void setToken(Text value) { token_ = std::move(value); }
  const Text& clienttype() const { return clienttype_; }
  void setClienttype(Text value) { clienttype_ = std::move(value); }
  const Text& accessType() const { return accessType_; }
  void setAccessType(Text value) { accessType_ = std::move(value); }
  const Text& pcode() const { return pcode_; }
  void setPcode(Text value) { pcode_ = std::move(value); }
  const Text& iosid() const { return iosid_; }
  void setIosid(Text value) { iosid_ = std::move(value); }

 private:
  Text appSecret_;
  Text os_;
  Text nettype_;
  Text resolution_;
  Text ver_;
  Text uname_;
  Text upass_;
  Text nickName_;
  Text terminal_;
  Text imsi_;
  Text appid_;
  Text devid_;
  Text channelID_;
  Text token_;
  Text clienttype_;
  Text accessType_;
  Text pcode_;
  Text iosid_;
};
