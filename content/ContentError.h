// The error every content generator stops with: a text that names the file
// and, for an input, the package it comes from.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

// The whole file, or ContentError naming the file and its package.
std::vector<unsigned char> ReadInputFile(const std::string& path, const std::string& package);

// Writes a generated file through a temporary file beside it, so that a
// failure never leaves a half-written file; ContentError on failure.
void WriteOutputFile(const std::string& path, const void* data, size_t size);
void WriteOutputFile(const std::string& path, const std::vector<unsigned char>& bytes);

// Creates a folder (and its parents); ContentError on failure.
void MakeFolder(const std::string& path);
