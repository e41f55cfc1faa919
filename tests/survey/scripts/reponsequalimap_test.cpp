// Answers given by clicking the areas of a picture: which slot a click
// takes, what the answer field then holds and where the marker goes.
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/scripts/reponsequalimap.h"

namespace {

QString ScriptCarte()
{
    TStringList l;
    GenJvsReponseQuali(l);
    return l.ToQStringList().join(u'\n');
}

// A question of `nbPlaces` answer slots; `clics` is a list of [value, x, y] clicks;
// the result lists each field, then each marker's display, text and left.
QString ApresClics(int nbPlaces, const QString& clics, bool ordonnee)
{
    QString corps = QStringLiteral("<form name=MRLFLD>");
    QString tableau;
    for (int k = 1; k <= nbPlaces; ++k) {
        corps += QStringLiteral("<input type=hidden name=Q3R%1 value=''>").arg(k);
        corps += QStringLiteral("<div id=Q3DIVMAP%1 style='display:none'></div>").arg(k);
        tableau += QStringLiteral("%1new ObjReponseQuali('Q3DIVMAP%2')")
                       .arg(k > 1 ? QStringLiteral(",") : QString())
                       .arg(k);
    }
    for (int a = 1; a <= 6; ++a)
        corps += QStringLiteral("<area id=A%1 title='Zone %1'>").arg(a);
    corps += QStringLiteral("</form>");
    const QString page =
        QStringLiteral("<html><head><script>") + ScriptCarte() + QStringLiteral("\nvar ObjMAPQ3=new Array(") +
        tableau +
        QStringLiteral(");\nvar Verifs=0;function Verif(f){if(f&&f.name=='MRLFLD')Verifs++;}\n"
                       "</script></head><body>") +
        corps + QStringLiteral("</body></html>");
    const QString evaluation =
        QStringLiteral("(function(){var c=") + clics +
        QStringLiteral(
            ";var slots=ObjMAPQ3.length;"
            "for(var i=0;i<c.length;i++){"
            "ClickReponse(ObjMAPQ3,c[i][0],'Q3R'+(c[i][3]||1),document.getElementById('A'+c[i][0]),"
            "{pageX:c[i][1],pageY:c[i][2]},Verif,%1);}"
            "var r=[];for(var k=1;k<=slots;k++){var m=document.getElementById('Q3DIVMAP'+k);"
            "r.push(document.MRLFLD.elements['Q3R'+k].value+'|'+m.style.display+'|'+m.textContent+'|'+m."
            "style.left);}"
            "return r.join(';')+' v'+Verifs;})()")
            .arg(ordonnee ? QStringLiteral("true") : QStringLiteral("false"));
    const TResultatDom r = ExecuteDom(page, evaluation);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    return r.result;
}

} // namespace

TEST(ReponseQualiCarte, LeScriptSeCompile)
{
    SKIP_SANS_OUTIL("node");
    const QString erreur = ErreurNodeCheck(ScriptCarte());
    EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
}

TEST(ReponseQualiCarte, ClicsSurLesZones)
{
    SKIP_SANS_OUTIL("node");
    struct Cas
    {
        const char* nom;
        int nbPlaces;
        const char* clics; // [value, x, y, field slot]
        bool ordonnee;
        const char* attendu;
    } const cas[] = {
        // The marker follows the answer; the same area again frees it.
        {"single, 3 then 5", 1, "[[3,10,20],[5,40,50]]", false, "5|inline|Zone 5|40px v2"},
        {"single, 5 twice", 1, "[[5,40,50],[5,41,51]]", false, "|none|Zone 5|40px v2"},
        // Both slots taken: a third area reuses the last slot.
        {"two slots full", 2, "[[1,5,5,1],[2,6,6,2],[4,7,7,2]]", false,
         "1|inline|Zone 1|5px;4|inline|Zone 4|7px v3"},
        // The same area again frees its own slot, not another.
        {"two slots, free the first", 2, "[[1,5,5,1],[2,6,6,2],[1,8,8,1]]", false,
         "|none|Zone 1|5px;2|inline|Zone 2|6px v3"},
        // A ranked answer holds its rank and shows it.
        {"ranked", 2, "[[4,5,5,1],[6,9,9,2]]", true, "4O1|inline|1|5px;6O2|inline|2|9px v2"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ApresClics(c.nbPlaces, QString::fromLatin1(c.clics), c.ordonnee),
                  QString::fromLatin1(c.attendu));
    }
}
