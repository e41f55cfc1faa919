/*
 * Holds a picture's path and display setting, read field by field from one line; a display setting
 * of 0 is written by leaving its field out.
 */
#include "questionnaire/tstxbitmap.h"

#include "questionnaire/stxligne.h"

void TStxBitmap::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    NumReponse = StxLigne::NumeroReponse(ligne);
    Chemin = StxLigne::Champ(ligne, 1);
    bool present = false;
    // A third field that is there but is not a number gives 2.
    const QString quand = StxLigne::Champ(ligne, 2, &present);
    // Without a third field the setting stays as it is.
    if (present)
        Quand = static_cast<quint8>(StxLigne::EntierOuDefaut(quand, 2));
}

void TStxBitmap::Sauver(TStringList& lignes, int question) const
{
    QString ligne = u'B' + StxLigne::QuestionReponse(question, NumReponse) + u';' + Chemin;
    // A line without this field leaves `Quand` alone on reading, so 0 comes back only into an item
    // that already holds 0.
    if (Quand != 0)
        ligne += u';' + QString::number(Quand);
    lignes.Add(ligne);
}

bool TStxBitmap::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxBitmap*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Chemin = s->Chemin;
    Quand = s->Quand;
    return true;
}

QString TStxBitmap::AsText() const
{
    return QStringLiteral("Chemin : ") + Chemin;
}
