#include "logs/log_io.hpp"

#include <cerrno>
#include <cstring>

#include "process/fd_io.hpp"
#include "process/message.hpp"
#include "process/streams.hpp"

namespace wwl {

namespace {

// Output is sent in pieces of about this size.
constexpr std::size_t kSendBytes = std::size_t{1} << 16;

}  // namespace

bool open_log(std::string_view path, int stdin_fd, LogSource& source) {
    source = LogSource{};
    if (path == "-") {
        source.fd = stdin_fd;
        return true;
    }
    const std::string name(path);
    errno = 0;
    source.file = std::fopen(name.c_str(), "rb");
    if (source.file == nullptr) {
        source.error = errno != 0 ? errno : ENOENT;
        return false;
    }
    return true;
}

void close_log(LogSource& source) {
    if (source.file != nullptr)
        std::fclose(source.file);
    source.file = nullptr;
}

std::size_t read_log(LogSource& source, char* to, std::size_t size) {
    if (source.file != nullptr) {
        errno = 0;
        const std::size_t got = std::fread(to, 1, size, source.file);
        if (got == 0 && std::ferror(source.file))
            source.error = errno != 0 ? errno : EIO;
        return got;
    }
    if (source.fd >= 0) {
        for (;;) {
            const IoResult r = read_stream(source.fd, to, size);
            if (r.status == IoStatus::done)
                return r.bytes;
            if (r.status == IoStatus::failed) {
                source.error = r.error;
                return 0;
            }
            if (r.status == IoStatus::end)
                return 0;
        }
    }
    std::size_t n = source.memory.size() < size ? source.memory.size() : size;
    if (source.chunk != 0 && source.chunk < n)
        n = source.chunk;
    std::memcpy(to, source.memory.data(), n);
    source.memory.remove_prefix(n);
    return n;
}

bool write_file(std::string_view path, std::string_view bytes, int& error) {
    errno = 0;
    std::FILE* file = std::fopen(std::string(path).c_str(), "wb");
    if (file == nullptr) {
        error = errno != 0 ? errno : EACCES;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    error = errno != 0 ? errno : EIO;
    if (std::fclose(file) != 0 || !written)
        return false;
    error = 0;
    return true;
}

std::string_view error_text(int error) {
    return std::strerror(error);
}

void write_log(LogSink& sink, std::string_view bytes) {
    if (sink.memory != nullptr) {
        sink.memory->append(bytes);
        return;
    }
    if (!sink.messages && sink.fd >= 0 && bytes.size() >= kSendBytes) {
        flush_log(sink);  // sent as it is, not copied first
        write_output(sink.fd, bytes);
        return;
    }
    sink.pending.append(bytes);
    if (sink.messages || sink.pending.size() >= kSendBytes)
        flush_log(sink);
}

void flush_log(LogSink& sink) {
    if (sink.pending.empty() || sink.fd < 0)
        return;
    if (sink.messages)
        write_message(sink.fd, sink.pending);
    else
        write_output(sink.fd, sink.pending);
    sink.pending.clear();
}

void write_finding_line(LogSink& err, std::string_view head, std::string_view finding) {
    std::string line(kMessagePrefix);
    line += head;
    line += finding;
    line += '\n';
    write_log(err, line);
}

}  // namespace wwl
