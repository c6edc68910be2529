// The CMF music player: loading, starting, cueing and stopping songs, and the song's clocks.
#pragma once

#include <cstdint>
#include <string>

#include "sound/sound_context.h"

namespace sirvane {

// The most of a song file that is read: its stream starts within the first 64 KiB and real
// songs are a few dozen KiB, so this only keeps a huge file from filling the memory.
inline constexpr uint64_t kLargestSongBytes = 4 << 20;

// Reads the file (up to kLargestSongBytes), then makes it the SongImage (with MusicPointer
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
