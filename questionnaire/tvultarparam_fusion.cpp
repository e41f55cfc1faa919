// A stored respondent written again: the record keeps its own bytes in
// every cell whose answer did not change, so that a correction changes
// nothing but what it corrected (a cell another program wrote its own way,
// or whose unused bytes hold something, stays as it is).
#include "questionnaire/tvultarparam.h"

#include "base/textfunctions.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarquestionatranches.h"
#include "questionnaire/tvultartexte.h"

#include <cstring>
#include <QRegularExpression>
#include <typeinfo>

namespace {

// Records are streams from this version on.
constexpr quint8 VersionFluxFusion = 23;

// A computed question's cell is its formula's: it is written as computed.
bool SansImage(TVultarQuestion* q)
{
    return dynamic_cast<TvultarCalcul*>(q) != nullptr || q->GetTailleQuestion() == 0;
}

// Two cells of question q saying the same answer. A closed, numeric, text,
// date, time or computed cell whose status byte says no answer or not
// concerned says nothing else: readers ignore the rest of it, which the old layout leaves
// unwritten and a question passed with its empty answer may fill with
// another missing value.
bool MemeCellule(TVultarQuestion* q, QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size() || a.isEmpty())
        return false;
    if (a == b)
        return true;
    const quint8 statut = quint8(a[0]);
    if (statut != quint8(b[0]) || (statut != StatutRep::SansReponse && statut != StatutRep::NonConcerne))
        return false;
    const std::type_info& type = typeid(*q);
    if (type == typeid(TvultarTexte))
        // A text filling a field of 255 characters has the status 255.
        return statut == StatutRep::SansReponse || static_cast<TvultarTexte*>(q)->Champ < 255;
    return type == typeid(TvultarQuali) || type == typeid(TvultarQuanti) || type == typeid(TvultarCalcul) ||
           dynamic_cast<TVultarQuestionATranches*>(q) != nullptr;
}

} // namespace

QByteArray TvultarParam::FicheLue() const
{
    const qint64 t = qMax<qint32>(TailleIndividu, 0);
    if (FVersion >= VersionFluxFusion)
        return FFicheLue.size() == t ? FFicheLue : QByteArray();
    if (!FBuffer || FBuffer->Size() < t)
        return QByteArray();
    return FBuffer->Mid(1, t);
}

std::vector<QByteArray> TvultarParam::CellulesCourantes(const QByteArray& Fiche)
{
    struct Muettes
    {
        bool& drapeau;
        bool avant;
        ~Muettes() { drapeau = avant; }
    } muettes{FAnnexesMuettes, FAnnexesMuettes};
    FAnnexesMuettes = true;
    const int nombre = FLesQuestions.Count();
    std::vector<QByteArray> cellules(static_cast<size_t>(nombre));
    const bool flux = FVersion >= VersionFluxFusion;
    const qint64 t = qMax<qint32>(TailleIndividu, 0);
    std::unique_ptr<TGrosArray> image;
    if (!flux) {
        image = std::make_unique<TGrosArray>(qMax<qint64>(t, 1));
        image->Fill(0);
        image->Write(1, Fiche.constData(), qMin<qint64>(Fiche.size(), t));
    }
    for (int i = 0; i < nombre; ++i) {
        TVultarQuestion* q = FLesQuestions.Items(i);
        if (SansImage(q))
            continue;
        Attacher(*q);
        const qint64 largeur = q->GetTailleQuestion();
        try {
            if (flux) {
                TMemoryStream s;
                q->SaveRecordStream(s);
                cellules[size_t(i)] = s.Data();
            } else {
                qint64 pos = q->PosBuffer();
                if (pos < 1 || pos - 1 + largeur > t)
                    continue;
                q->Met(pos, *image);
                cellules[size_t(i)] = image->Mid(q->PosBuffer(), largeur);
            }
        } catch (...) {
            // A cell that cannot be written has no image: it is taken as
            // changed, and its write raises where it always did.
            cellules[size_t(i)].clear();
        }
    }
    return cellules;
}

void TvultarParam::RemetCellulesOrigine(char* Cellules, qint64 Taille, bool Flux) const
{
    if (FFicheOrigine == nullptr)
        return;
    const TFicheOrigine& f = *FFicheOrigine;
    const QByteArray& origine = f.Origine;
    const qint64 debut = Flux ? DebutCellulesFlux(origine.constData(), origine.size()) : 0;
    const int nombre = FLesQuestions.Count();
    for (int i = 0; i < nombre; ++i) {
        const size_t k = size_t(i);
        const bool gardee = k < f.Gardees.size() && f.Gardees[k];
        if (!gardee && (k >= f.Lue.size() || k >= f.Base.size() || (k < f.Forcees.size() && f.Forcees[k])))
            continue;
        TVultarQuestion* q = FLesQuestions.Items(i);
        const qint64 largeur = q->GetTailleQuestion();
        if (largeur <= 0)
            continue;
        const qint64 decalage = Flux ? q->PosQuestion() : q->PosBuffer() - 1;
        if (decalage < 0 || decalage + largeur > Taille || debut + decalage + largeur > origine.size())
            continue;
        if (gardee) {
            std::memcpy(Cellules + decalage, origine.constData() + debut + decalage, size_t(largeur));
            continue;
        }
        const QByteArrayView ecrite(Cellules + decalage, largeur);
        const QByteArrayView stockee(origine.constData() + debut + decalage, largeur);
        // A computed cell is its formula's: written as computed, unless it
        // says, as stored, that there is no value.
        const bool inchangee = f.Lue[k].isEmpty() && f.Base[k].isEmpty()
                                   ? dynamic_cast<TvultarCalcul*>(q) != nullptr && ecrite != stockee &&
                                         MemeCellule(q, ecrite, stockee)
                                   : MemeCellule(q, ecrite, f.Lue[k]) || MemeCellule(q, ecrite, f.Base[k]);
        if (inchangee)
            std::memcpy(Cellules + decalage, origine.constData() + debut + decalage, size_t(largeur));
    }
}

std::vector<QByteArray> TvultarParam::CellulesFiche(const QByteArray& Fiche)
{
    const int nombre = FLesQuestions.Count();
    std::vector<QByteArray> cellules(static_cast<size_t>(nombre));
    for (int i = 0; i < nombre; ++i) {
        const qint64 debut = PositionCellule(Fiche, i);
        if (debut >= 0)
            cellules[size_t(i)] = Fiche.mid(debut, FLesQuestions.Items(i)->GetTailleQuestion());
    }
    return cellules;
}

qint64 TvultarParam::PositionCellule(const QByteArray& Fiche, qint32 Index) const
{
    if (Index < 0 || Index >= FLesQuestions.Count())
        return -1;
    const bool flux = FVersion >= VersionFluxFusion;
    const qint64 debut = flux ? DebutCellulesFlux(Fiche.constData(), Fiche.size()) : 0;
    TVultarQuestion* q = FLesQuestions.Items(Index);
    const qint64 largeur = q->GetTailleQuestion();
    const qint64 decalage = flux ? q->PosQuestion() : q->PosBuffer() - 1;
    if (largeur <= 0 || decalage < 0 || debut + decalage + largeur > Fiche.size())
        return -1;
    return debut + decalage;
}

TvultarParam::TComparaisonFiche TvultarParam::CompareFiche(const TFicheOrigine& Fiche,
                                                           const QByteArray& Actuelle)
{
    const int nombre = FLesQuestions.Count();
    TComparaisonFiche c;
    c.Notres.assign(size_t(nombre), false);
    c.Leurs.assign(size_t(nombre), false);
    const std::vector<QByteArray> ecrites = CellulesCourantes(Fiche.Origine);
    const std::vector<QByteArray> lues = CellulesFiche(Fiche.Origine);
    const std::vector<QByteArray> actuelles = CellulesFiche(Actuelle);
    std::vector<bool> conflit(size_t(nombre), false);
    const auto image = [](const std::vector<QByteArray>& v, size_t k) {
        return k < v.size() ? v[k] : QByteArray();
    };
    for (int i = 0; i < nombre; ++i) {
        const size_t k = size_t(i);
        TVultarQuestion* q = FLesQuestions.Items(i);
        if (SansImage(q))
            continue;
        const QByteArray& ecrite = ecrites[k];
        const bool forcee = k < Fiche.Forcees.size() && Fiche.Forcees[k];
        c.Notres[k] =
            forcee || ecrite.isEmpty() ||
            !(MemeCellule(q, ecrite, image(Fiche.Lue, k)) || MemeCellule(q, ecrite, image(Fiche.Base, k)));
        c.Leurs[k] = actuelles[k] != lues[k] && !MemeCellule(q, actuelles[k], lues[k]);
        conflit[k] = c.Notres[k] && c.Leurs[k] && !MemeCellule(q, ecrite, actuelles[k]);
    }
    for (qint32 n = 1; n <= qint32(FLesQuestions2.size()); ++n) {
        const qint32 i = IndexOfQuestion(FLesQuestions2[size_t(n - 1)]);
        if (i >= 1 && size_t(i) <= conflit.size() && conflit[size_t(i - 1)])
            c.Conflits.push_back(n);
    }
    return c;
}

void TvultarParam::LitFiche(const QByteArray& Fiche)
{
    const qint64 t = qMax<qint32>(TailleIndividu, 0);
    if (Fiche.size() < t)
        throw Exception(QStringLiteral("Problème d'actualisation 0"));
    if (FVersion >= VersionFluxFusion) {
        TMemoryStream flux(Fiche.left(t));
        LoadRecordFromStream(flux);
        return;
    }
    SetUseBuffer(true);
    if (!FBuffer)
        throw Exception(QStringLiteral("Problème d'actualisation 0"));
    FBuffer->Write(1, Fiche.constData(), t);
    Actualise(1);
}

void TvultarParam::ReprendFiche(TFicheOrigine& Fiche, const QByteArray& Actuelle,
                                const std::vector<bool>& Garder)
{
    const int nombre = FLesQuestions.Count();
    std::vector<std::unique_ptr<TVultarQuestion>> gardees;
    gardees.resize(size_t(nombre));
    for (int i = 0; i < nombre && size_t(i) < Garder.size(); ++i)
        if (Garder[size_t(i)])
            gardees[size_t(i)] = CopieReponse(*FLesQuestions.Items(i));
    LitFiche(Actuelle);
    Fiche.Origine = Actuelle.left(qMax<qint32>(TailleIndividu, 0));
    Fiche.Lue = CellulesCourantes(Fiche.Origine);
    AppliqueRoute();
    Fiche.Base = CellulesCourantes(Fiche.Origine);
    for (int i = 0; i < nombre; ++i)
        if (gardees[size_t(i)])
            FLesQuestions.Items(i)->AssignRep(gardees[size_t(i)].get(), true);
}

std::vector<bool> TvultarParam::CalculsLisantScores()
{
    // A name starts where no letter, digit or "_" goes before it ("ABS1"
    // is no score): "S" then digits, or a score function.
    static const QRegularExpression score(QStringLiteral("(^|[^A-Z0-9_])(S[0-9]|SCORE)"));
    static const QRegularExpression valeur(QStringLiteral("(^|[^A-Z0-9_])V([0-9]+)"));
    const int nombre = FLesQuestions.Count();
    std::vector<bool> lisent(size_t(nombre), false);
    std::vector<QString> formules(static_cast<size_t>(nombre));
    for (int i = 0; i < nombre; ++i)
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(FLesQuestions.Items(i));
            calcul != nullptr && calcul->GetTailleQuestion() > 0) {
            QString f = MajusculeSansAccent(calcul->Formule());
            f.remove(QLatin1Char(' '));
            formules[size_t(i)] = f;
            lisent[size_t(i)] = score.match(f).hasMatch();
        }
    // Through the values of other computed questions, until nothing more
    // is found: a formula reads screens («Vn» counts screens).
    for (bool encore = true; encore;) {
        encore = false;
        for (int i = 0; i < nombre; ++i) {
            if (lisent[size_t(i)] || formules[size_t(i)].isEmpty())
                continue;
            for (auto it = valeur.globalMatch(formules[size_t(i)]); it.hasNext() && !lisent[size_t(i)];) {
                const qint32 ecran = it.next().captured(2).toInt();
                // The question shown at that screen, looked at only.
                const qint32 position = NumeroSansLien(ecran);
                const qint32 k = position >= 1 && position <= NbQuestionsAffichage()
                                     ? IndexOfQuestion(QuestionAffichage(position - 1))
                                     : -1;
                if (k >= 1 && lisent[size_t(k - 1)]) {
                    lisent[size_t(i)] = true;
                    encore = true;
                }
            }
        }
    }
    return lisent;
}
