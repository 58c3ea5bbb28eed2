/*
 * Defines the track-picture table: TargetCount + 1 entries, each with zero counts.
 */
#include "app/window/TargetTrackPictures.h"

std::array<TargetTrackPicture, TargetCount + 1> TargetTrackPictures{};
