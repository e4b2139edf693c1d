#pragma once
// Tileable noise for the generated textures: every function repeats with `period` cells, so a
// texture made from it wraps without a seam.
#include <cstdint>

namespace mordane
{

// Hash of a lattice point to [0, 1).
float LatticeHash(int x, int y, std::uint32_t seed);
// Smooth value noise in [0, 1], repeating every `periodX` cells along x and `periodY` along y.
// Sample it at (u * periodX, v * periodY) for u, v in [0, 1) to fill a tile.
float TileValueNoise(float x, float y, int periodX, int periodY, std::uint32_t seed);
// Sum of `octaves` value-noise layers, each twice the frequency and `gain` times the weight of
// the one before; result in [0, 1]. Still tiles: the periods double with the frequency.
float TileFractalNoise(float x, float y, int periodX, int periodY, int octaves, float gain,
                       std::uint32_t seed);
// Distance (in cells) from (x, y) to the nearest of one random point per cell, repeating every
// `period` cells: the cracks and pebbles of stone and sand.
float TileCellDistance(float x, float y, int period, std::uint32_t seed);

} // namespace mordane
