#pragma once
#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <filesystem>
#include <mutex>

#include "platform/store/AppendOnlyFile.h"

namespace teavora::platform {

// The diagnostic log's file: spdlog's formatting written through AppendOnlyFile, so the log is
// never written through a planted link and rotates at `maxBytes` (`teavora.1.log`, ...). Each
// line reaches the kernel as it is written. Construction throws spdlog::spdlog_ex when the file
// is refused or cannot be opened.
class AppendOnlySink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    AppendOnlySink(const std::filesystem::path& path, std::size_t maxBytes, std::size_t keptFiles);

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

  private:
    AppendOnlyFile file_;
};

}  // namespace teavora::platform
