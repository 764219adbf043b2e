#pragma once

#include <array>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"

// The request of one page or one section of the service's editorial content index, sent
// through the data centre with GET to "<ZEVO4G>/Internet?ac=index&" with the parameters `f`,
// `lan` "1", `path`, `pcode` "4" (the service client puts the configured product code in its
// place) and `type`; the home page adds `freePath` and `vipPath`.
class ContentIndexRequest {
 public:
  // The server functions and the kinds of path.
  static constexpr const char* kPageFunction = "getNewCPSIndex";
  static constexpr const char* kSectionFunction = "getIndex";
  static constexpr const char* kHomeFunction = "getIndex_v2";
  static constexpr const char* kPageType = "homeIndex";
  static constexpr const char* kSectionType = "omspath";

  // The fixed content paths.
  static constexpr const char* kHomePath = "/clt4/4G/2015mx7r/sfdsy/index.json";
  static constexpr const char* kHomeFreePath = "/clt4/4G/2015mx7r/mfdsy/35mfsy1/index.json";
  static constexpr const char* kHomeVipPath = "/clt4/4G/2015mx7r/mfdsy/35sfsy1/index.json";
  static constexpr const char* kHomeLeftMenuPath = "/clt4/4G/mx7roct/qt/tj/index.json";
  static constexpr const char* kHomeRightSelectPath = "/clt4/4G/mx7roct/qt/ppsx/0/index.json";
  static constexpr const char* kTopicsPath = "/clt4/4G/2015zbsy/sydh/xdh/index.json";
  static constexpr const char* kHomeHelpPath = "/clt4/iphonemh/v201308/qt/bzzx/index.json";
  static constexpr const char* kLiveChannelsPath = "/clt4/4G/mx7roct/zb/zbpdgb1/index.json";
  static constexpr const char* kLiveTimeLinePath = "/clt4/home/clt4/zb/zbv201307/tj/index.json";
  static constexpr const char* kActivityPath = "/clt4/4G/mx7R/hd/4ghd12/index.json";
  static constexpr const char* kGoodsPath = "/clt4/4G/2015xzym/spqpfb/index.json";
  static constexpr const char* kRelatedProgrammesPath = "/clt4/4G/2015xzym/whxqy/xgdtjnr/index.json";
  static constexpr const char* kChannelsPath = "/clt4/iphonemh/v201308/pd/index.json";
  static constexpr const char* kChannelDownloadPath = "/clt4/4G/2015zbsy/sydh/sdh/index.json";
  static constexpr const char* kFilterPanelPath = "/clt4/4G/mx7roct/qt/cpbsxlb/index.json";
  static constexpr const char* kSearchHotWordsPath = "/clt4/4G/mx7roct/qt/ss/ssgjz/index.json";
  static constexpr const char* kAboutUsPath = "/clt4/iphonemh/v201308/qt/aboutus/index.json";
  static constexpr const char* kHelpCentrePath = "/clt4/helpzx1311/tsgn/index.jsp";
  static constexpr const char* kLiveRootPath = "/clt4/4G/2015zbsy/index.json";
  static constexpr const char* kCinemaHomePath = "iphone/kpcp/szyx/iphone/zkhdeq/sy/index.json";
  // The entries of the discover list, in order.
  static constexpr std::array<const char*, 6> kDiscoverPaths = {
      "/clt4/4G/2015zbsy/sydh/xdh/index.json",   "/clt4/4G/2015mx7r/fx/cnxhzhy/index.json",
      "/clt4/4G/mx7roct/2015xz/phb/sy.json",     "/clt4/4G/mx7R/hd/4gviphdsc/index.json",
      "/clt4/4G/2015mx7r/fx/yytjzhy/index.json", "/clt4/4G/2015mx7r/fx/yxzxzhy/index.json"};

  // "<ZEVO4G>/Internet?ac=index&".
  static std::string url();
  // The same with the section function in the URL ("ac=index&f=getIndex&lan=1&type=omspath"),
  // for a sender that passes only `path` as a parameter.
  static std::string urlWithSectionFunction();

  static fnd::Json params(const std::string& function, const std::string& path, const std::string& type);
  // A page: getNewCPSIndex / homeIndex.
  static fnd::Json pageParams(const std::string& path);
  // One section: getIndex / omspath.
  static fnd::Json sectionParams(const std::string& path);
  // The home page with its free-area and paid-area paths: getIndex_v2 / homeIndex.
  static fnd::Json homeParams(const std::string& path, const std::string& freePath,
                              const std::string& vipPath);

  // Sends the parameters to url() through the data centre.
  static void send(const fnd::Json& params, DataFinishedBlock finished, DataFailedBlock failed);
};
