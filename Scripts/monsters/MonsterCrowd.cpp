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
    float pushRadius, separationRadius, body;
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

int64_t Pack(int64_t cx, int64_t cz) {
    return cx * (int64_t{1} << 32) + (cz + (int64_t{1} << 31));
}

// a's share of the pair (a, b): (dx, dz) points from b to a, d its length.
void Shove(Member& a, const Member& b, float dx, float dz, float d) {
    if ((a.mask & b.layerBit) == 0) return;
    if (d < a.pushRadius) {
        const float k = (a.pushRadius - d) / a.pushRadius / d;
        a.pushX += dx * k;
        a.pushZ += dz * k;
    }
    if (a.separationRadius > 0.0f && d <= a.separationRadius + b.body) {
        const float k = 1.0f / (d * d);  // nearer neighbours push harder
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
        member.separationRadius = m->separationRadius;
        member.body = m->_bodyRadius;
        member.monster = m;
        g_members.push_back(member);
    }
    // A bin as wide as the farthest reach, so every neighbour lies in the 3 x 3 bins around.
    const float cellSize = reach + body;
    if (cellSize <= 0.0f || g_members.size() < 2) return;
    const float inverse = 1.0f / cellSize;
    const float reach2 = (reach + body) * (reach + body);
    for (Member& m : g_members) {
        m.cx = static_cast<int32_t>(std::floor(m.x * inverse));
        m.cz = static_cast<int32_t>(std::floor(m.z * inverse));
        m.cell = Pack(m.cx, m.cz);
    }
    std::sort(g_members.begin(), g_members.end(),
              [](const Member& a, const Member& b) { return a.cell < b.cell; });

    // Each pair once, from its first member in the sorted order. The bins of one row of x lie
    // side by side in that order, so a member scans two runs: the rest of its own row's bins up
    // to z + 1, and the next row's bins from z - 1 to z + 1.
    const auto byCell = [](const Member& m, int64_t cell) { return m.cell < cell; };
    const auto meet = [reach2](Member& a, Member& b) {
        const float vx = a.x - b.x, vz = a.z - b.z;
        const float d2 = vx * vx + vz * vz;
        if (d2 >= reach2 || d2 <= 0.0f) return;
        const float d = std::sqrt(d2);
        Shove(a, b, vx, vz, d);
        Shove(b, a, -vx, -vz, d);
    };
    const auto end = g_members.end();
    for (auto i = g_members.begin(); i != end; ++i) {
        const int64_t rowEnd = Pack(i->cx, int64_t{i->cz} + 1);
        for (auto j = i + 1; j != end && j->cell <= rowEnd; ++j)
            meet(*i, *j);
        const int64_t nextEnd = Pack(int64_t{i->cx} + 1, int64_t{i->cz} + 1);
        for (auto j = std::lower_bound(i + 1, end, Pack(int64_t{i->cx} + 1, int64_t{i->cz} - 1), byCell);
             j != end && j->cell <= nextEnd; ++j)
            meet(*i, *j);
    }
    for (const Member& m : g_members) {
        m.monster->_crowdPush = {m.pushX, 0.0f, m.pushZ};
        m.monster->_crowdSeparation = {m.separationX, 0.0f, m.separationZ};
        m.monster->_crowdNeighbours = m.neighbours;
    }
}

}  // namespace game
