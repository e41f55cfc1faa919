/*
 * Turns the settings of a text answer into one "T" line and back, and describes them in French.
 * Reading takes a line off the list, lets the base class cut out the page, then looks up flags and
 * values by their keys. Writing puts the page first and leaves out false flags and empty values,
 * which reading takes back as false or empty on a new item.
 */
#include "questionnaire/tstxqtexte.h"

#include "questionnaire/stxligne.h"

// An empty list leaves the fields as they are. With a line, `Champs` and `Mini` still keep their
// old values when their key is absent, while the flags are overwritten.
void TStxQTexte::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    QString texte = StxLigne::ApresPremier(ligne, u';');
    // Cuts the text up to and including "NoPage:", so the searches in `texte` below see only what
    // follows the page key.
    LireNoPage(texte);
    Presence = texte.contains(u"Presence;");
    Liste = texte.contains(u"Liste;");
    Obligatoire = texte.contains(u"Obligatoire;");
    SelonQuest = texte.contains(u"SelonQuest;");
    Gauje = texte.contains(u"Ga;");
    Ajout = texte.contains(u"Add;");
    Multiple = texte.contains(u"Mult;");
    bool present = false;
    const QString champs = StxLigne::ValeurApres(texte, QStringLiteral("Champs:"), &present);
    if (present)
        Champs = champs;
    VarP = StxLigne::ValeurApres(texte, QStringLiteral("VarP:"));
    Fichier = StxLigne::ValeurApres(texte, QStringLiteral("Fichier:"));
    const QString mini = StxLigne::ValeurApres(texte, QStringLiteral("Min:"), &present);
    if (present)
        Mini = StxLigne::EntierOuDefaut(mini, 0);
    // A format counts only once its closing ";" is there.
    static const QString cleFormat = QStringLiteral("FORMAT:");
    // In "FORMAT:99/99;" the key takes 7 characters and the ";" is at 12, so 12 - 0 - 7 = 5
    // characters are kept: "99/99". Without the ";" the format is cleared.
    const qsizetype p = texte.indexOf(cleFormat);
    const qsizetype fin = p < 0 ? -1 : texte.indexOf(u';', p + cleFormat.size());
    Formattage = fin < 0 ? QString() : texte.mid(p + cleFormat.size(), fin - p - cleFormat.size());
    // Must follow the reading of these four flags; "Mult;" alone makes it true.
    AffListe = Liste || Ajout || SelonQuest || Multiple;
    ModifBase = ligne.contains(u"¤M¤");
}

void TStxQTexte::Sauver(TStringList& lignes, int question) const
{
    QString ligne = u'T' + QString::number(question) + u';' + EcrireNoPage();
    if (Presence)
        ligne += QStringLiteral("Presence;");
    if (Liste)
        ligne += QStringLiteral("Liste;");
    if (Obligatoire)
        ligne += QStringLiteral("Obligatoire;");
    if (SelonQuest)
        ligne += QStringLiteral("SelonQuest;");
    if (!VarP.isEmpty())
        ligne += QStringLiteral("VarP:") + VarP + u';';
    if (Gauje)
        ligne += QStringLiteral("Ga;");
    if (Ajout)
        ligne += QStringLiteral("Add;");
    if (Multiple)
        ligne += QStringLiteral("Mult;");
    if (!Champs.isEmpty())
        ligne += QStringLiteral("Champs:") + Champs + u';';
    if (Mini > 0)
        ligne += QStringLiteral("Min:") + QString::number(Mini) + u';';
    if (!Formattage.isEmpty())
        ligne += QStringLiteral("FORMAT:") + Formattage + u';';
    if (!Fichier.isEmpty())
        ligne += QStringLiteral("Fichier:") + Fichier + u';';
    if (ModifBase)
        ligne += QStringLiteral("¤M¤");
    lignes.Add(ligne);
}

bool TStxQTexte::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxQTexte*>(&source);
    if (!s)
        return false;
    NoPage = s->NoPage;
    NumReponse = s->NumReponse;
    Presence = s->Presence;
    Liste = s->Liste;
    Obligatoire = s->Obligatoire;
    SelonQuest = s->SelonQuest;
    VarP = s->VarP;
    Gauje = s->Gauje;
    Champs = s->Champs;
    Mini = s->Mini;
    Fichier = s->Fichier;
    Ajout = s->Ajout;
    Multiple = s->Multiple;
    return true;
}

QString TStxQTexte::AsText() const
{
    QString texte;
    if (Mini > 0) {
        const QString mini =
            QStringLiteral("Nombre de caractère minimum pour la réponse : ") + QString::number(Mini);
        // This part can only come first, so one text serves for both forms.
        AjouteDescription(texte, mini, mini);
    }
    if (Obligatoire)
        AjouteDescription(texte, QStringLiteral("Réponse obligatoire"),
                          QStringLiteral(" - Réponse obligatoire "));
    return texte;
}
