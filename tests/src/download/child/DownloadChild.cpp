// download_child HOME BUNDLE URL CONTENT_ID [die-when-finished]: downloads URL as the programme
// CONTENT_ID with the downloads manager of the application home HOME, and runs until it is killed;
// with "die-when-finished" it kills itself from the download's finished block, once the finished
// file is in place and before the store hears of it.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/service/ServiceError.hpp"

int main(int argc, char** argv) {
  if (argc != 5 && !(argc == 6 && std::strcmp(argv[5], "die-when-finished") == 0)) {
    std::fprintf(stderr, "usage: %s HOME BUNDLE URL CONTENT_ID [die-when-finished]\n", argv[0]);
    return 2;
  }
  fnd::RunLoop::main();
  fnd::AppHome::setUp(argv[1], argv[2]);
  std::string contentID = argv[4];
  auto info = std::make_shared<DownLoadInfo>();
  info->setContentID(contentID);
  info->setName(std::string("kill me"));
  info->setUrl(std::string(argv[3]));
  info->setFilePath(contentID + "zove.3gp");
  info->setCachePath(contentID + ".temp");
  info->setFailedBlock([](const ServiceError& error) {
    std::fprintf(stderr, "download_child: %s\n", error.localizedDescription.c_str());
    std::fflush(stderr);
  });
  if (argc == 6) info->setFinishBlock([] { ::kill(::getpid(), SIGKILL); });
  if (!DownLoadManager::sharedInstance()->startDownload(info)) return 1;
  fnd::RunLoop::main().run();
  return 0;
}
