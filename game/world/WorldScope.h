// The three ways the world's sums select a clan's castles and generals:
//   corps scope  (clan c, corps g): owner / clan field c and corps field g;
//   direct scope (直轄, clan c):     owner / clan field c;
//   total scope  (clan c):           top clan c, or the direct scope when c is
//                                    itself a vassal. A subordinate's holdings
//                                    never count for its master.
#pragma once

#include "ClanIndexScope.h"
#include "World.h"

class CWorldScope {
public:
    static CWorldScope Gundan(int daimyou, int gundan) { return {Kind::Gundan, daimyou, gundan}; }
    static CWorldScope Chokkatsu(int daimyou) { return {Kind::Chokkatsu, daimyou, -1}; }
    static CWorldScope Total(int daimyou)
    {
        if (daimyou >= 0 && daimyou < DAIMYOU_MAX && g_daimyou[daimyou].type == DAIMYOU_SHINJUU)
            return Chokkatsu(daimyou);
        return {Kind::Total, daimyou, -1};
    }

    bool HasShiro(int shiro) const
    {
        const CShiro& s = g_shiro[shiro];
        return Matches(s.daimyou, s.gundan);
    }
    bool HasBushou(int bushou) const
    {
        const CBushou& b = g_bushou[bushou];
        return Matches(b.daimyou, b.gundan);
    }

    template <typename F>
    void ForEachShiro(F&& f) const
    {
        if (const CClanIndexScope* index = Index()) {
            for (int i : index->m_shiro)
                if (HasShiro(i))
                    f(i, g_shiro[i]);
            return;
        }
        for (int i = 0; i < g_shiroCount; ++i) {
            if (HasShiro(i))
                f(i, g_shiro[i]);
        }
    }
    template <typename F>
    void ForEachBushou(F&& f) const
    {
        if (const CClanIndexScope* index = Index()) {
            for (int i : index->m_bushou)
                if (HasBushou(i))
                    f(i, g_bushou[i]);
            return;
        }
        for (int i = 0; i < g_bushouCount; ++i) {
            if (HasBushou(i))
                f(i, g_bushou[i]);
        }
    }

private:
    enum class Kind { Gundan, Chokkatsu, Total };
    // The corps and direct scopes select by the owner / clan field alone, so
    // a live index of the clan holds all they select, in table order.
    const CClanIndexScope* Index() const
    {
        return m_kind == Kind::Total ? nullptr : CClanIndexScope::Find(m_daimyou);
    }
    CWorldScope(Kind kind, int daimyou, int gundan) : m_kind(kind), m_daimyou(daimyou), m_gundan(gundan) {}

    bool Matches(int owner, int gundan) const
    {
        switch (m_kind) {
        case Kind::Gundan:
            return owner == m_daimyou && gundan == m_gundan;
        case Kind::Chokkatsu:
            return owner == m_daimyou;
        case Kind::Total:
            return GetTopDaimyou(owner) == m_daimyou;
        }
        return false;
    }

    Kind m_kind;
    int m_daimyou;
    int m_gundan;
};
