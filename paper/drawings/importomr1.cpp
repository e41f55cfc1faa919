/*
 * Reads the lines of an old layout file, picking the key by file version, and hands each to the
 * loader of the question, its title or its answer zone.
 */
#include "paper/drawings/importomr1.h"

#include "paper/drawings/tomr_gafils.h"
#include "paper/drawings/tomr_gtexte.h"
#include "platform/tinifile.h"

QString LigneOMR1(const TIniFile& Fich, qint32 num, qint32 version, const QString& Cle, const QString& CleV0)
{
    return Fich.ReadString(SectionOMR1(num, version), version != 0 ? Cle : CleV0, QString());
}

void ImporteQuestionOMR1(TOMR_GAFils& Question, qint32 num, const TIniFile& Fich, qint32 version,
                         const QStringList& LesPolicesOMR1)
{
    Question.LoadLeOMR1(LigneOMR1(Fich, num, version, QStringLiteral("O"), QStringLiteral("Objet")),
                        LesPolicesOMR1);
    // The child count is tested before each access, so a question built without a title or answer
    // zone skips that part.
    if (Question.FilsCount() > 0)
        Question.GetFils(0)->LoadLeOMR1(
            LigneOMR1(Fich, num, version, QStringLiteral("O0"), QStringLiteral("Obj0")), LesPolicesOMR1);
    if (Question.FilsCount() > 1)
        Question.GetFils(1)->LoadFromOMR1(num, Fich, version, LesPolicesOMR1);
}

void LegendeOMR1(TOMR_GTexte& Legende)
{
    // Each call takes two points off the current size, 10 to 8, so a second call would shrink the
    // legend again.
    TFont police = Legende.Police;
    police.SetSize(police.Size() - 2);
    Legende.SetPolice(police);
    Legende.SetAlignH(TOMRAlignH::taCenter);
    Legende.SetAlignV(TAlignV::taBottom);
}
