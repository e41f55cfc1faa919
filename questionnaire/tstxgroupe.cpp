/*
 * Reads, writes and copies rotation groups, which may hold sub-groups. A first question of -1 is
 * what switches the sub-groups on: Charger then also takes the group lines that follow, Sauver
 * writes the sub-groups right after their header, and Assign clones them. Charger reads a
 * sub-group through LireEntete alone, so loading gives one level of nesting at most.
 */
#include "questionnaire/tstxgroupe.h"

#include "base/textfunctions.h"
#include "platform/exception.h"
#include "questionnaire/stxligne.h"

TStxGroupe::TStxGroupe(qint32 numReponse) : TStx(numReponse), Nom(QStringLiteral("Groupe")) {}

void TStxGroupe::LireEntete(const QString& ligne)
{
    // Nom¤Qd¤Qf¤OUI¤ after the "E;" prefix.
    const QStringList champs = StxLigne::ApresPremier(ligne, u';').split(u'¤');
    Nom = champs.value(0);
    Qd = StxLigne::EntierStrict(SupprimeBlancs(champs.value(1)));
    Qf = StxLigne::EntierStrict(SupprimeBlancs(champs.value(2)));
    // The closing "¤" counts: "A¤1¤5¤OUI¤" splits into five parts, the last one empty; without it
    // there are four and `Melange` is false.
    Melange = champs.size() > 4 && champs.at(3) == u"OUI";
}

void TStxGroupe::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    LireEntete(StxLigne::Prendre(lignes));
    Liste.reset();
    if (Qd != -1 || lignes.Count() == 0)
        return;
    Liste = std::make_unique<TObjectList<TStxGroupe>>();
    // The sub-groups run up to the next group of groups (or any line that is
    // not a group line), which is left for the caller as a group of its own.
    while (lignes.Count() > 0 && lignes.Strings(0).startsWith(u'E')) {
        auto sousGroupe = std::make_unique<TStxGroupe>(0);
        try {
            // Read without removing it: the line is deleted only once accepted, so both exits
            // below leave it in place.
            sousGroupe->LireEntete(lignes.Strings(0));
        } catch (const EConvertError&) {
            break;
        }
        if (sousGroupe->Qd < 0)
            break;
        lignes.Delete(0);
        Liste->Add(std::move(sousGroupe));
    }
}

void TStxGroupe::Sauver(TStringList& lignes, int) const
{
    lignes.Add(QStringLiteral("E;") + Nom + u'¤' + QString::number(Qd) + u'¤' + QString::number(Qf) + u'¤' +
               (Melange ? QStringLiteral("OUI¤") : QStringLiteral("NON¤")));
    if (Qd == -1 && Liste) {
        for (const auto& sousGroupe : *Liste)
            sousGroupe->Sauver(lignes, 0);
    }
}

bool TStxGroupe::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxGroupe*>(&source);
    if (!s)
        return false;
    Nom = s->Nom;
    Qd = s->Qd;
    Qf = s->Qf;
    Melange = s->Melange;
    if (Qd == -1 && s->Liste) {
        auto liste = std::make_unique<TObjectList<TStxGroupe>>();
        for (const auto& sousGroupe : *s->Liste) {
            // The copy keeps -1 as its `NumReponse`, which Assign does not copy.
            auto copie = std::make_unique<TStxGroupe>(-1);
            copie->Assign(*sousGroupe);
            liste->Add(std::move(copie));
        }
        // Replaced only after the whole source is copied, so assigning an item to itself keeps its
        // sub-groups.
        Liste = std::move(liste);
    } else {
        Liste.reset();
    }
    return true;
}
