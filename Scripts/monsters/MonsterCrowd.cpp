#include "Scripts/monsters/MonsterCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Scripts/monsters/Monster.h"

namespace game {
namespace {

// One living monster of the crowd, with what the pair work reads and adds up, side by side.
struct Member {
    int64_t cell;  // the bin on the ground plane: x and z packed, ordered by x, then z
    int32_t cx, cz;
    float x, z;
    unsigned layerBit;  // its own layer, as others' masks test it
    unsigned mask;      // the layers it is pushed by
    float pushRadius, inversePush, separationRadius, body;
    float pushX = 0, pushZ = 0, separationX = 0, separationZ = 0;
    int neighbours = 0;
    Monster* monster;
};

// Kept between steps, so a steady crowd allocates nothing.
std::vector<Member> g_members;
double g_preparedAt = -1.0;
eng::StaticReset::Entry resetCrowd{[] {
    std::vector<Member>().swap(g_members);
    g_preparedAt = -1.0;
}};

// The bin of a coordinate already divided by the bin width; far-off or broken values share the edge.
int32_t Bin(float v) {
    const float b = std::floor(v);
    if (!(b > -1e9f)) return -1000000000;  // also NaN
    return b < 1e9f ? static_cast<int32_t>(b) : 1000000000;
}

int64_t Pack(int64_t cx, int64_t cz) {
    return cx * (int64_t{1} << 32) + (cz + (int64_t{1} << 31));
}

// a's share of the pair (a, b): (dx, dz) points from b to a, d is its length and inverse 1 / d.
void Shove(Member& a, const Member& b, float dx, float dz, float d, float inverse) {
    if ((a.mask & b.layerBit) == 0) return;
    if (d < a.pushRadius) {
        const float k = (1.0f - d * a.inversePush) * inverse;
        a.pushX += dx * k;
        a.pushZ += dz * k;
    }
    if (a.separationRadius > 0.0f && d <= a.separationRadius + b.body) {
        const float k = inverse * inverse;  // nearer neighbours push harder
        a.separationX += dx * k;
        a.separationZ += dz * k;
        ++a.neighbours;
    }
}

}  // namespace

void MonsterCrowd::Prepare(double fixedTime) {
    if (fixedTime == g_preparedAt) return;
    g_preparedAt = fixedTime;
    g_members.clear();
    float reach = 0.0f, body = 0.0f;
    for (Monster* m : Monster::Active()) {
        m->_crowdPush = {};
        m->_crowdSeparation = {};
        m->_crowdNeighbours = 0;
        // A dead monster's body is already off: nobody is pushed by it.
        if (m->isDead) continue;
        reach = std::max({reach, m->pushRadius, m->separationRadius + m->_bodyRadius});
        body = std::max(body, m->_bodyRadius);
        const eng::Vector3 p = m->transform().position();
        Member member{};
        member.x = p.x;
        member.z = p.z;
        member.layerBit = 1u << (m->gameObject().layer & 31);
        member.mask = static_cast<unsigned>(m->monsterLayer);
        member.pushRadius = m->pushRadius;
        member.inversePush = m->pushRadius > 0.0f ? 1.0f / m->pushRadius : 0.0f;
        member.separationRadius = m->separationRadius;
        member.body = m->_bodyRadius;
        member.monster = m;
        g_members.push_back(member);
    }
    // Bins half as wide as the farthest reach, so every neighbour lies in the 5 x 5 bins around
    // (a closer fit to the reach's disc than 3 x 3 bins of the whole reach).
    const float cellSize = 0.5f * (reach + body);
    if (cellSize <= 0.0f || g_members.size() < 2) return;
    const float inverse = 1.0f / cellSize;
    const float reach2 = (reach + body) * (reach + body);
    for (Member& m : g_members) {
        m.cx = Bin(m.x * inverse);
        m.cz = Bin(m.z * inverse);
        m.cell = Pack(m.cx, m.cz);
    }
    std::sort(g_members.begin(), g_members.end(),
              [](const Member& a, const Member& b) { return a.cell < b.cell; });

    // Each pair once, from its first member in the sorted order. The bins of one row of x lie
    // side by side in that order, so a member scans three runs: the rest of its own row's bins up
    // to z + 2, and the next two rows' bins from z - 2 to z + 2.
    const auto byCell = [](const Member& m, int64_t cell) { return m.cell < cell; };
    const auto meet = [reach2](Member& a, Member& b) {
        const float vx = a.x - b.x, vz = a.z - b.z;
        const float d2 = vx * vx + vz * vz;
        if (d2 >= reach2 || d2 <= 0.0f) return;
        const float d = std::sqrt(d2);
        const float inverseD = 1.0f / d;
        Shove(a, b, vx, vz, d, inverseD);
        Shove(b, a, -vx, -vz, d, inverseD);
    };
    const auto end = g_members.end();
    for (auto i = g_members.begin(); i != end; ++i) {
        const int64_t rowEnd = Pack(i->cx, int64_t{i->cz} + 2);
        for (auto j = i + 1; j != end && j->cell <= rowEnd; ++j)
            meet(*i, *j);
        for (int64_t row = 1; row <= 2; ++row) {
            const int64_t first = Pack(int64_t{i->cx} + row, int64_t{i->cz} - 2);
            const int64_t last = Pack(int64_t{i->cx} + row, int64_t{i->cz} + 2);
            for (auto j = std::lower_bound(i + 1, end, first, byCell); j != end && j->cell <= last; ++j)
                meet(*i, *j);
        }
    }
    for (const Member& m : g_members) {
        m.monster->_crowdPush = {m.pushX, 0.0f, m.pushZ};
        m.monster->_crowdSeparation = {m.separationX, 0.0f, m.separationZ};
        m.monster->_crowdNeighbours = m.neighbours;
    }
}

}  // namespace game
