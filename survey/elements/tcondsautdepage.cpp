/*
 * Turns stored jump conditions into lines of text and splits a line into typed fields on demand.
 * Both loaders empty the list, then append lines in stored order, so a line's rank is the index
 * that redirection records refer to. Analyse leaves the list unchanged, but how it takes the third
 * field depends on whether a redirection is attached, so loading must be complete first.
 */
#include "survey/elements/tcondsautdepage.h"

#include "base/numberfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/model/operateurs.h"

namespace {
// Kinds of object a line can carry in the record.
constexpr qint32 ObjetRedirection = 2;
} // namespace

bool TCondSautDePage::Analyse(int i, Champs& Resultat) const
{
    // Reset first, so a reused result keeps nothing from an earlier line; after a false return it
    // may be partly filled.
    Resultat = Champs();
    const Ligne& ligne = GetLigne(i);
    const QStringList champs = ligne.Texte.split(u';');
    if (champs.size() < 3)
        return false;
    qint32 type = 0;
    if (SameText(champs[0], QStringLiteral("QUOTAS")))
        Resultat.IsQuota = true;
    else if (!EstEntier(champs[0]) || !LitEntier(champs[0], type))
        return false;
    if (!EstEntier(champs[1]) || !LitEntier(champs[1], Resultat.NumSource))
        return false;
    qint32 page = 0;
    // A number here is a page even on a line with a redirection; other text is a message only when
    // no redirection is attached.
    if (EstEntier(champs[2]) && LitEntier(champs[2], page)) {
        Resultat.Page = page;
    } else if (ligne.Redirection) {
        Resultat.IsRedirection = true;
    } else {
        Resultat.IsMessage = true;
        Resultat.Message = champs[2];
    }
    // "QUOTAS;4;7;0" gives source 4, page 7 and a quota not reached; without the fourth field the
    // default, reached, stands.
    if (Resultat.IsQuota) {
        qint32 atteint = 0;
        if (champs.size() > 3 && EstEntier(champs[3]) && LitEntier(champs[3], atteint))
            Resultat.IsQuotaAtteint = atteint == 1;
        return true;
    }
    Resultat.TypeQuestion = static_cast<TTypeQuestSautDePage>(type);
    // NR is looked for before the answers are parsed, since the qualitative branch would reject it
    // as not a number.
    for (int k = 3; k < champs.size(); ++k)
        if (SameText(champs[k], QStringLiteral("NR"))) {
            Resultat.NonRepondu = true;
            return true;
        }
    const auto qualitative = static_cast<qint32>(TTypeQuestSautDePage::tqQualitative);
    if (type == qualitative) {
        for (int k = 3; k < champs.size(); ++k) {
            qint32 reponse = 0;
            if (!EstEntier(champs[k]) || !LitEntier(champs[k], reponse))
                return false;
            Resultat.Reponses.append(QString::number(reponse));
        }
        return true;
    }
    // These types need an operator and a value in the fourth and fifth fields; the remaining types
    // pass with neither.
    if (type < qualitative || type == static_cast<qint32>(TTypeQuestSautDePage::tqTexte)) {
        if (champs.size() < 5)
            return false;
        Resultat.Operateur = GetCodeOperateur(champs[3]);
        Resultat.Reponses.append(champs[4]);
    }
    return true;
}

void TCondSautDePage::LoadLignes(TStream& Flx)
{
    Clear();
    const qint32 n = StreamReadInt32(Flx);
    // Every line takes at least its count: the stream bounds the loop.
    for (qint32 k = 0; k < n && !Flx.AtEnd(); ++k) {
        QString texte;
        StreamReadAnsiStr(Flx, texte);
        Add(texte);
    }
}

void TCondSautDePage::LoadFromStream(TStream& Flx)
{
    Clear();
    if (Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlockMaybeCut(Flx, bloc);
    bloc.SetPosition(0);
    if (bloc.AtEnd())
        return;
    StreamReadInt32(bloc); // always 0
    const qint32 n = bloc.AtEnd() ? 0 : StreamReadInt32(bloc);
    for (qint32 k = 0; k < n && !bloc.AtEnd(); ++k) {
        QString texte;
        StreamReadAnsiStr(bloc, texte);
        Add(texte);
        if (bloc.AtEnd() || !StreamReadBool(bloc))
            continue;
        auto traductions = std::make_unique<TObjLangue>();
        try {
            traductions->LoadFromStream(bloc);
            FLignes.back().Traductions = std::move(traductions);
        } catch (const EReadError&) {
            // The line stays without its translations.
        }
    }
    const qint32 m = bloc.AtEnd() ? 0 : StreamReadInt32(bloc);
    for (qint32 k = 0; k < m && !bloc.AtEnd(); ++k) {
        const qint32 index = StreamReadInt32(bloc);
        const qint32 genre = StreamReadInt32(bloc);
        if (genre != ObjetRedirection)
            continue;
        auto redirection = std::make_unique<TParamEnquete>();
        // Read before the index is checked, so that a dropped redirection still leaves the stream
        // at the next record.
        redirection->LoadFromStream(bloc);
        if (index < 0 || index >= Count())
            continue;
        Ligne& ligne = FLignes[static_cast<size_t>(index)];
        // The first redirection wins, and a line with translations takes none.
        if (!ligne.Traductions && !ligne.Redirection)
            ligne.Redirection = std::move(redirection);
    }
}
