// The CMF music player: loading, starting, cueing and stopping songs, and the song's clocks.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "sound/sound_context.h"

namespace sirvane {

// The part of a song file the player addresses: its header, instruments and stream are reached
// through 16-bit offsets. A stream that runs on past it ends there, as at the end of a file.
inline constexpr uint64_t kAddressableSongBytes = 65536;

// The run's warning about a song file of `size` bytes, after "song file NAME: ", or "".
std::string SongSizeProblem(uint64_t size);

// The run's warning about a song file that begins as `start` does, or "".
std::string SongMarkProblem(std::span<const uint8_t> start);

// Reads the file (up to kAddressableSongBytes), then makes it the SongImage (with MusicPointer
// and InstrumentBlock) and releases the previous image. 1 when the file was read into
// memory, else 0.
int LoadSong(SoundContext& rt, const std::string& name);
// Loads a song and starts it at its clock rate; with no image at all nothing plays.
void StartSong(SoundContext& rt, const std::string& name);
// Loads a song and points the player at it, starting nothing.
void CueSong(SoundContext& rt, const std::string& name);
void StopSong(SoundContext& rt);
// "nomusic": stops the song, slows the timer to divisor 0xFFFF and clears CardReady.
void StopAllMusic(SoundContext& rt);
// "resumemusic": the handler times the pending event again (when there is a song at all).
void ResumeSong(SoundContext& rt);

// The standard timer rate with one TickCount step per interrupt: the end of a song, and
// also what "quit" and "quits" restore.
void RestoreStandardRate(SoundContext& rt);
// ClockDivider (never 0) with DividerCount restarted.
void SetClockDivider(SoundContext& rt, uint16_t divider);

// Little-endian header word of the song image; bytes outside the image read as 0.
uint16_t SongHeaderWord(const SoundCells& s, uint32_t offset);
// The music clock rate: the header word at 12, after any "songtempo" override.
uint16_t MusicClockRate(const SoundCells& s);

}  // namespace sirvane
