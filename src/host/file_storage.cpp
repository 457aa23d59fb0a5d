#include "host/file_storage.h"

#include <fstream>
#include <system_error>

namespace zavik {

StoredFile FileStorage::load(std::size_t maxBytes) {
    StoredFile file;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        file.state = StoredFile::State::missing;
        return file;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        file.state = StoredFile::State::failed;
        return file;
    }
    file.bytes.resize(maxBytes);
    in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(maxBytes));
    file.bytes.resize(static_cast<std::size_t>(in.gcount()));
    file.state = StoredFile::State::read;
    return file;
}

bool FileStorage::save(std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    std::filesystem::path temporary = path_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path_, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace zavik
