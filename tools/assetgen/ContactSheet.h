#pragma once

// Renders a review sheet of a generated tree (each font's sample line on dark and light grounds, the
// clock, every atlas page) to a PNG, for looking at the art. Not part of the asset set.
bool GenWriteContactSheet(const char* root, const char* outPng);
