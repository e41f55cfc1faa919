// The query text of a database grid, written exactly as the title names it.
#include "entry/options/requetetabledb.h"

#include <gtest/gtest.h>

namespace {

TEST(RequeteTableDB, TexteDeLaRequete)
{
    struct Cas
    {
        const char* titre;
        QStringList lignes;
    };
    for (const Cas& c : {
             Cas{"@VISUALISERDB(clients)", {"SELECT * FROM \"clients\""}},
             Cas{"  @visualiserdb(clients) voir  ", {"SELECT * FROM \"clients\""}},
             Cas{"@VISUALISERDB(clients;nom,ville)", {"SELECT nom,ville", "From \"clients\""}},
             // Without ";" the table ends at the first ","; the text stops
             // at the ")".
             Cas{"@VISUALISERDB(clients,nom,ville) (suite)", {"SELECT nom,ville", "From \"clients\""}},
             // A "," is looked for before a ";" among the fields.
             Cas{"@VISUALISERDB(clients;nom;ville,age)", {"SELECT nom;ville,age", "From \"clients\""}},
             Cas{"@VISUALISERDB(clients;nom;)", {"SELECT nom,", "From \"clients\""}},
             Cas{"@VISUALISERDB(clients;", {"SELECT ", "From \"clients\""}},
         }) {
        SCOPED_TRACE(c.titre);
        EXPECT_EQ(RequeteTableDB(QString::fromUtf8(c.titre)), c.lignes);
    }
}

} // namespace
