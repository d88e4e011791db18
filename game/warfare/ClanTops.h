// The top clan of every clan, looked up once for the month's battle steps
// that ask it for every general they walk: a clan's record is large, and
// its master's field lies on a line of its own for each clan.
#pragma once

#include "World.h"

// While one lives, Of answers from its table, made when it was made: its
// holder changes no clan's master meanwhile (as for the war ships' index
// scope). Without one, and for an index outside the clan table, Of is
// GetTopDaimyou.
class CClanTops {
public:
    CClanTops() : m_outer(s_current)
    {
        for (int d = 0; d < DAIMYOU_MAX; ++d)
            m_tops[d] = static_cast<short>(GetTopDaimyou(d));
        if (s_tablesServe)
            s_current = this;
    }
    ~CClanTops() { s_current = m_outer; }
    CClanTops(const CClanTops&) = delete;
    CClanTops& operator=(const CClanTops&) = delete;

    static int Of(int daimyou)
    {
        const CClanTops* t = s_current;
        return t && daimyou >= 0 && daimyou < DAIMYOU_MAX ? t->m_tops[daimyou] : GetTopDaimyou(daimyou);
    }

    // For tests: whether the tables made from now on serve (the default),
    // or every answer comes from GetTopDaimyou.
    static void SetTablesServe(bool serve) { s_tablesServe = serve; }

private:
    short m_tops[DAIMYOU_MAX];
    const CClanTops* m_outer;
    static inline const CClanTops* s_current = nullptr;
    static inline bool s_tablesServe = true;
};
