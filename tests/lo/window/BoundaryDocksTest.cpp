// The boundary docks on a 5 m square slab: what each lists, in which
// columns, their menu and their lock state.
#include "SlabDocks.h"

TEST_F(SlabDocks, EachDockListsItsOwnKindOfZone)
{
    QList<clf::Object*> edges;
    for (int i = 0; i < 4; ++i)
        edges << zoneOf(slab->line(i));
    const QList<clf::Object*> onBoundaries = listed(boundaries());
    const QList<clf::Object*> onSolids = listed(solids());
    const QList<clf::Object*> onVertices = listed(vertices());
    std::cout << onBoundaries.size() << " " << onSolids.size() << " " << onVertices.size() << "\n";
    EXPECT_EQ(QSet<clf::Object*>(onBoundaries.begin(), onBoundaries.end()), QSet<clf::Object*>(edges.begin(), edges.end()));
    EXPECT_EQ(onSolids, QList<clf::Object*>({zoneOf(slab)}));
}
