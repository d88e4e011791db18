#include "GunsenTable.h"

CGunsenTable g_gunsenTable;

CGunsenTable::~CGunsenTable() = default;

int CGunsenTable::CountOfDaimyou(int daimyou) const
{
    int sum = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].daimyou == daimyou)
            sum += m_entries[i].ships;
    }
    return sum;
}
