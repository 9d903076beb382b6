/*
 * Small float vectors passed by value, with component-wise arithmetic and fields that start at
 * zero.
 */
#pragma once
#include <cmath>

namespace teavora::engine {

struct Vector2 {
    float x = 0;
    float y = 0;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Compares as floats do: 0 equals -0, and a NaN field makes a vector unequal even to itself.
    friend bool operator==(Vector3, Vector3) = default;
    // Takes no square root, so compare it with a squared length: (3, 4, 0) gives 25, not 5.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector2 xy() const { return {x, y}; }
};

}  // namespace teavora::engine
