// carried_png.cpp: the program in PNG iTXt chunks: added after IHDR to encoded bytes, and found again.
#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/carried_png.h"

namespace quillora {

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
// Length, type and CRC around a chunk's data.
constexpr std::size_t kChunkFrameBytes = 12;
// The PNG format's bound on a chunk's length.
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

uint32_t BigEndian(std::string_view bytes) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

uint32_t ChunkCrc(std::string_view typeAndData) {
  // zlib takes a length of unsigned int: a chunk's data never exceeds it.
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
}

// An uncompressed iTXt chunk: keyword, no language tag, no translated keyword, the text in UTF-8.
std::string TextChunk(std::string_view keyword, const std::string& text) {
  std::string typeAndData = "iTXt";
  typeAndData += keyword;
  typeAndData += std::string_view("\0\0\0\0\0", 5);  // keyword end, flag, method, two empty fields
  typeAndData += text;
  std::string chunk;
  AppendBigEndian(chunk, static_cast<uint32_t>(typeAndData.size() - 4));
  chunk += typeAndData;
  AppendBigEndian(chunk, ChunkCrc(typeAndData));
  return chunk;
}

// One chunk as it stands in the file.
struct Chunk {
  std::string_view type;
  std::string_view data;
  bool crcMatches;
};

// The compressed text of an iTXt chunk inflated, stopping past the carried bound so a small
// chunk cannot grow without end. Nothing when the stream is damaged.
std::optional<std::string> Inflated(std::string_view compressed) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::optional<std::string> text = std::string();
  char buffer[16384];
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    const int status = inflate(&stream, Z_NO_FLUSH);
    // Z_BUF_ERROR: the input ended before the stream did.
    if (status != Z_OK && status != Z_STREAM_END) {
      text.reset();
      break;
    }
    text->append(buffer, sizeof buffer - stream.avail_out);
    if (status == Z_STREAM_END || text->size() > kMaxCarriedTextBytes) break;
  }
  inflateEnd(&stream);
  return text;
}

// The text of an iTXt chunk under this keyword: nothing when it is under another, an empty
// optional in found when it is ours but damaged.
struct KeyedText {
  bool ours = false;
  std::optional<std::string> text;
};

KeyedText TextUnder(std::string_view data, std::string_view keyword) {
  const std::size_t keywordEnd = data.find('\0');
  if (keywordEnd == std::string_view::npos || data.substr(0, keywordEnd) != keyword) return {};
  KeyedText found{true, std::nullopt};
  std::string_view rest = data.substr(keywordEnd + 1);
  if (rest.size() < 2) return found;
  const char compressed = rest[0];
  const char method = rest[1];
  rest.remove_prefix(2);
  for (int field = 0; field < 2; ++field) {  // language tag, translated keyword
    const std::size_t end = rest.find('\0');
    if (end == std::string_view::npos) return found;
    rest.remove_prefix(end + 1);
  }
  if (compressed == 0) {
    found.text = std::string(rest);
  } else if (compressed == 1 && method == 0) {
    found.text = Inflated(rest);
  }
  return found;
}

}  // namespace

namespace {

// The PNG with chunks holding these texts right after IHDR.
std::optional<std::string> WithTextChunks(std::string_view png,
                                          std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
  // The signature, then IHDR, whose data is always 13 bytes long.
  const std::size_t ihdrEnd = kSignature.size() + kChunkFrameBytes + 13;
  if (png.size() < ihdrEnd || png.substr(0, kSignature.size()) != kSignature ||
      BigEndian(png.substr(kSignature.size())) != 13 || png.substr(kSignature.size() + 4, 4) != "IHDR")
    return std::nullopt;
  std::string out(png.substr(0, ihdrEnd));
  for (const auto& [keyword, text] : texts)
    if (!text.empty() || keyword == kPngProgramKey) out += TextChunk(keyword, CarriableText(text));
  out += png.substr(ihdrEnd);
  return out;
}

}  // namespace

std::optional<std::string> PngCarrying(std::string_view png, const CarriedProgram& carried) {
  return WithTextChunks(png, {{kPngProgramKey, carried.program}, {kPngAutographKey, carried.autograph}});
}

std::optional<std::string> PngCarryingScreen(std::string_view png, std::string_view screen) {
  return WithTextChunks(png, {{kPngScreenKey, screen}});
}

CarriedRead CarriedProgramInPng(std::string_view bytes, const std::string& name) {
  std::optional<std::string> program;
  std::optional<std::string> autograph;
  std::optional<std::string> screen;
  std::size_t at = kSignature.size();
  bool damaged = false;
  while (!damaged) {
    if (bytes.size() - at < kChunkFrameBytes) {
      damaged = true;  // IEND never came
      break;
    }
    const uint32_t length = BigEndian(bytes.substr(at));
    if (length > kMaxChunkLength || length > bytes.size() - at - kChunkFrameBytes) {
      damaged = true;
      break;
    }
    const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
    const Chunk chunk{typeAndData.substr(0, 4), typeAndData.substr(4),
                      ChunkCrc(typeAndData) == BigEndian(bytes.substr(at + 8 + length))};
    at += kChunkFrameBytes + length;
    if (chunk.type == "IEND") break;
    if (chunk.type != "iTXt") continue;
    for (auto [keyword, text] : {std::pair{kPngProgramKey, &program}, std::pair{kPngAutographKey, &autograph},
                                 std::pair{kPngScreenKey, &screen}}) {
      KeyedText found = TextUnder(chunk.data, keyword);
      if (!found.ours || text->has_value()) continue;  // the first chunk under a key counts
      if (!chunk.crcMatches) return DamagedCarriedProgram(name, "its text chunk fails its check");
      if (!found.text) return DamagedCarriedProgram(name, "its text chunk is malformed");
      *text = std::move(found.text);
    }
    // What follows the texts does not matter to them: a picture cut short still carries them.
    if (program && autograph) break;
  }
  if (!program && screen) {
    if (CheckCarriedText(*screen) != CarriedRead::kCarried)
      return DamagedCarriedProgram(name, "its screen is not UTF-8 within the bound");
    CarriedRead read{CarriedRead::kNoProgram,
                     {},
                     name + " is a picture of a whole screen, which carries no single Quillora program"};
    read.screen = std::move(*screen);
    return read;
  }
  if (!program) return damaged ? DamagedCarriedProgram(name, "it is not a whole PNG picture") : NoCarriedProgram(name);
  for (const std::string* text : {&*program, autograph ? &*autograph : nullptr}) {
    if (text == nullptr) continue;
    const CarriedRead::Outcome checked = CheckCarriedText(*text);
    if (checked == CarriedRead::kTooLarge) return OversizedCarriedProgram(name);
    if (checked == CarriedRead::kDamaged) return DamagedCarriedProgram(name, "its text is not UTF-8");
  }
  return {CarriedRead::kCarried, {std::move(*program), autograph ? std::move(*autograph) : std::string()}, {}};
}

}  // namespace quillora
