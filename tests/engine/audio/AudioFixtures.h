#pragma once

#include <string>
#include <vector>

#include "engine/core/IGTypes.h"

// Interleaved 16-bit frames of a tone; the period divides the length so that a loop of it is seamless.
std::vector<s16> MakeTone(int frames, int channels, int period, int amplitude);
std::vector<s16> MakeConstant(int frames, int channels, s16 value);

bool WriteWavPcm(const std::string& path, int rate, int channels, const std::vector<s16>& samples);
// IMA ADPCM, 505 frames per block; frames are padded up to whole blocks.
bool WriteWavImaAdpcm(const std::string& path, int rate, int channels, const std::vector<s16>& samples);
bool WriteOgg(const std::string& path, int rate, int channels, const std::vector<s16>& samples);
bool WriteMp3(const std::string& path, int rate, int channels, const std::vector<s16>& samples);

// A fresh folder for one test under the working folder.
std::string MakeTestFolder(const std::string& name);
