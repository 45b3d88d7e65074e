// The small value types the program computes with: 3D points, 4D vectors and 2D pointer positions.
#pragma once

#include <cmath>
#include <glm/vec3.hpp>

namespace engine {

struct Point3D {
    float X = 0, Y = 0, Z = 0;

    friend Point3D operator+(Point3D a, Point3D b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend Point3D operator-(Point3D a, Point3D b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend Point3D operator*(Point3D a, Point3D b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    friend Point3D operator*(Point3D a, float s) { return {a.X * s, a.Y * s, a.Z * s}; }
    // Division by zero leaves the point unchanged, as the program relies on.
    friend Point3D operator/(Point3D a, float s) { return s == 0 ? a : Point3D{a.X / s, a.Y / s, a.Z / s}; }
    friend bool operator==(Point3D, Point3D) = default;

    float distance(Point3D o) const
    {
        const double dx = X - o.X, dy = Y - o.Y, dz = Z - o.Z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    glm::vec3 vec() const { return {X, Y, Z}; }
    static Point3D from(glm::vec3 v) { return {v.x, v.y, v.z}; }
};

struct PointF {
    float X = 0, Y = 0;
    friend bool operator==(PointF, PointF) = default;
};

} // namespace engine
