#pragma once
// What the fuzz targets share: a game folder of their own, and a check that
// stops the run so that libFuzzer keeps the input that broke a rule.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// A fresh folder for this process, removed at exit; GameDir points at it.
const std::string& GameFolder();
// Replaces the game file `name` with `bytes`; gives its path.
std::string PutGameFile(const std::string& name, std::string_view bytes);

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Aborts with `rule` when `holds` is false.
void Require(bool holds, const char* rule);

}  // namespace fuzz
