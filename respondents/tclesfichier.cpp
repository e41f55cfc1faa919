#include "respondents/tclesfichier.h"

#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/fichiersannexes.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"

#include <algorithm>
#include <QList>
#include <typeinfo>

qint32 QuestionCleSsQuest(const TvultarSsQuest& Q)
{
    const TStxSSQuest* s = Q.VoirSsQuest();
    return s != nullptr && s->QuestionIndex > 0 ? s->QuestionIndex : 1;
}

bool NommeEnregistrement(const TVultarQuestion& Q)
{
    return dynamic_cast<const TvultarTexte*>(&Q) != nullptr && Q.TypeQuestion == TypeQ::Texte;
}

QString DesigneDetenteur(const TDetenteurCle& D, const QString& Preposition)
{
    const QString texte =
        D.Texte.trimmed().isEmpty() ? QString() : QStringLiteral(" « %1 »").arg(D.Texte.trimmed());
    const QString article = Preposition.isEmpty()  ? QStringLiteral("le")
                            : Preposition == u"de" ? QStringLiteral("du")
                                                   : QStringLiteral("au");
    if (D.Membre)
        return QStringLiteral(
                   "%1 membre%2 rattaché à la clé %3 du fichier %4 (enregistrement %5 du fichier %6)")
            .arg(article, texte, QString::number(D.CleParent), D.FichierParent, QString::number(D.Place),
                 D.Fichier);
    const QString devant = Preposition.isEmpty() ? QString() : Preposition + QLatin1Char(' ');
    return QStringLiteral("%1l'individu %2%3 du fichier %4")
        .arg(devant, QString::number(D.Place), texte, D.Fichier);
}

QString TexteCleDejaPrise(const TDetenteurCle& D)
{
    const QString qui = DesigneDetenteur(D, QStringLiteral("de"));
    const QString regle =
        D.Membre
            ? QStringLiteral(
                  "un membre qui a des enfants porte un numéro qu'aucun autre membre de l'étude n'a")
            : QStringLiteral("un individu qui a des enregistrements de sous-questionnaire porte un numéro "
                             "qu'aucun autre individu du fichier n'a");
    QString libre;
    if (D.Libre > 0)
        libre = QStringLiteral(" Tapez un autre numéro : le %1 est libre.").arg(D.Libre);
    return QStringLiteral("Le numéro %1 de la question %2 est déjà celui %3 : %4.%5")
        .arg(D.Cle)
        .arg(D.Question)
        .arg(qui, regle, libre);
}

ECleDejaPrise::ECleDejaPrise(TDetenteurCle Detenteur)
    : Exception(TexteCleDejaPrise(Detenteur)), FDetenteur(std::move(Detenteur))
{
}

ECleDejaPrise::ECleDejaPrise(TDetenteurCle Detenteur, const QString& Texte)
    : Exception(Texte), FDetenteur(std::move(Detenteur))
{
}

// A question of the file read alone from record bytes: a copy of it, so
// that the answers the questionnaire holds (the record being stored) stay
// as they are.
struct TClesFichier::Lecteur
{
    std::unique_ptr<TVultarQuestion> question;
    // The same question when it is a plain number, else null.
    TvultarQuanti* nombre = nullptr;
    qint64 positionFlux = 0;   // offset of its cell after the user information
    qint64 positionAncien = 0; // 1-based position of its cell in an old-layout record
    qint64 largeur = 0;        // its old-layout cell's width
};

TClesFichier::TClesFichier() = default;
TClesFichier::~TClesFichier() = default;

std::unique_ptr<TClesFichier::Lecteur> TClesFichier::NouveauLecteur(TVultarQuestion& q) const
{
    auto l = std::make_unique<Lecteur>();
    l->question = CreateQuestion(q.TypeQuestion);
    if (!l->question || typeid(*l->question) != typeid(q))
        return nullptr;
    l->question->SetOwner(q.Owner());
    l->question->Assign(&q);
    if (typeid(*l->question) == typeid(TvultarQuanti) && !q.AMetaDonnees())
        l->nombre = static_cast<TvultarQuanti*>(l->question.get());
    l->positionFlux = q.PosQuestion();
    l->positionAncien = q.PosBuffer();
    l->largeur = q.GetTailleQuestion();
    return l;
}

void TClesFichier::Prepare(TvultarParam& Param, bool Flux)
{
    if (FParam == &Param && FNom == Param.Nom() && FNbQuestions == Param.NbQuestionsFichier() &&
        FFlux == Flux)
        return;
    Oublie();
    FParam = &Param;
    FNom = Param.Nom();
    FNbQuestions = Param.NbQuestionsFichier();
    FFlux = Flux;
    FVersion = Param.Version();
    FPositions.clear();
    FAffichees.clear();
    FSousQuestionnaires.clear();
    FLecteurs.clear();
    FTextes.clear();
    FCleParent.reset();

    // The settings items name the keys: read from the settings file when the
    // questionnaire was opened without them.
    TvultarParam* source = &Param;
    std::unique_ptr<TvultarParam> reglages;
    if (!Param.FichierStx() && !Param.Nom().isEmpty() &&
        !FichiersAnnexes::Trouver(Param.Nom(), QStringLiteral(".Stx")).isEmpty()) {
        reglages = std::make_unique<TvultarParam>();
        try {
            reglages->SetNom(Param.Nom());
            reglages->SetGereStx(true);
            reglages->SetFichierStx(true);
            reglages->SetEstOuvert(true);
            if (reglages->EstOuvert() && reglages->NbQuestionsFichier() == Param.NbQuestionsFichier())
                source = reglages.get();
        } catch (const Exception&) {
        }
    }
    for (qint32 i = 0; i < source->NbQuestionsFichier(); ++i) {
        const auto* ssq = dynamic_cast<const TvultarSsQuest*>(source->QuestionFichierLue(i));
        if (ssq == nullptr)
            continue;
        const qint32 affichee = QuestionCleSsQuest(*ssq);
        TVultarQuestion* cle = Param.GetQuestion(affichee);
        if (cle == nullptr || dynamic_cast<TvultarVarClef*>(cle) != nullptr)
            continue;
        const qint32 position = Param.IndexOfQuestion(cle);
        if (position < 1)
            continue;
        const QString sous = ChangeFileExt(ssq->Nom(), QString());
        if (const auto deja = std::find(FPositions.begin(), FPositions.end(), position);
            deja != FPositions.end()) {
            QStringList& noms = FSousQuestionnaires[size_t(deja - FPositions.begin())];
            if (!noms.contains(sous))
                noms << sous;
            continue;
        }
        auto lecteur = NouveauLecteur(*cle);
        if (!lecteur)
            continue;
        FPositions.push_back(position);
        FAffichees.push_back(affichee);
        FSousQuestionnaires.push_back({sous});
        FLecteurs.push_back(std::move(lecteur));
    }
    // The key cell is read for the level above, which looks for records
    // waiting under a number, whatever keys this file has.
    if (Param.NbQuestionsFichier() > 0 && dynamic_cast<TvultarVarClef*>(Param.QuestionFichier(0)) != nullptr)
        FCleParent = NouveauLecteur(*Param.QuestionFichier(0));
    if (FPositions.empty())
        return;
    for (qint32 i = FCleParent ? 1 : 0; i < Param.NbQuestionsFichier(); ++i) {
        TVultarQuestion* q = Param.QuestionFichier(i);
        if (NommeEnregistrement(*q))
            if (auto l = NouveauLecteur(*q))
                FTextes.push_back(std::move(l));
    }
}

qint32 TClesFichier::QuestionAffichee(size_t k) const
{
    return k < FAffichees.size() ? FAffichees[k] : 0;
}

QStringList TClesFichier::SousQuestionnaires(size_t k) const
{
    return k < FSousQuestionnaires.size() ? FSousQuestionnaires[k] : QStringList();
}

namespace {

// Reads the cell of `l`'s question from record `fiche` into its copy; false,
// the copy reset, when the record does not hold it whole.
template <class L> bool LitCelluleCle(L& l, const char* fiche, qint64 taille, bool flux, qint32 version)
{
    TVultarQuestion& q = *l.question;
    // A number, the usual key, is decoded in place, as a column read does:
    // an opening reads the key cell of every record.
    if (l.nombre != nullptr) {
        if (flux) {
            const qint64 position = TvultarParam::DebutCellulesFlux(fiche, taille) + l.positionFlux;
            if (taille < 8 || position < 0 || taille - position < TvultarParam::LargeurNombreFlux) {
                q.RazData();
                return false;
            }
            l.nombre->LitCelluleFlux(fiche + position);
            return true;
        }
        const qint64 debut = l.positionAncien - 1;
        if (debut < 0 || debut + qint64(TvultarQuanti::TailleAncienne) > taille) {
            q.RazData();
            return false;
        }
        l.nombre->LitCelluleAncienne(reinterpret_cast<const quint8*>(fiche + debut));
        return true;
    }
    q.RazData();
    try {
        if (flux) {
            const qint64 position = TvultarParam::DebutCellulesFlux(fiche, taille) + l.positionFlux;
            if (position < 0 || position >= taille)
                return false;
            TMemoryStream vue(QByteArray::fromRawData(fiche, qsizetype(taille)));
            vue.SetPosition(position);
            q.LoadRecordStream(vue);
            return true;
        }
        const qint64 debut = l.positionAncien - 1;
        if (debut < 0 || l.largeur <= 0 || debut + l.largeur > taille)
            return false;
        TGrosArray cellule(l.largeur);
        cellule.Write(1, fiche + debut, l.largeur);
        qint64 position = 1;
        q.Recup(position, cellule, version);
        return true;
    } catch (const Exception&) {
        q.RazData();
        return false;
    }
}

} // namespace

qint32 TClesFichier::Valeur(size_t k, const char* Fiche, qint64 Taille)
{
    if (k >= FLecteurs.size() || !LitCelluleCle(*FLecteurs[k], Fiche, Taille, FFlux, FVersion))
        return 0;
    return FLecteurs[k]->question->GetAsInteger();
}

QString TClesFichier::PremierTexte(const char* Fiche, qint64 Taille)
{
    for (const auto& l : FTextes)
        if (LitCelluleCle(*l, Fiche, Taille, FFlux, FVersion))
            if (const QString t = l->question->GetAsString().trimmed(); !t.isEmpty())
                return t;
    return {};
}

bool TClesFichier::CleParent(const char* Fiche, qint64 Taille, QString& Nom, qint32& Cle)
{
    if (!FCleParent || !LitCelluleCle(*FCleParent, Fiche, Taille, FFlux, FVersion))
        return false;
    const auto* clef = static_cast<const TvultarVarClef*>(FCleParent->question.get());
    Nom = clef->rep.Nom;
    Cle = clef->rep.Individu;
    return true;
}

void TClesFichier::Commence(qint32 Nombre)
{
    Oublie();
    FValeurs.assign(FLecteurs.size(), {});
    FTenues.assign(FLecteurs.size(), {});
    for (size_t k = 0; k < FLecteurs.size(); ++k) {
        FValeurs[k].reserve(size_t(qMax(Nombre, 0)));
        FTenues[k].reserve(qMax(Nombre, 0));
    }
}

void TClesFichier::Note(qint32 Place, const char* Fiche, qint64 Taille)
{
    if (Place < 1 || Place > FNombre + 1 || FValeurs.size() != FLecteurs.size()) {
        Oublie();
        return;
    }
    for (size_t k = 0; k < FLecteurs.size(); ++k) {
        const qint32 v = Valeur(k, Fiche, Taille);
        std::vector<qint32>& valeurs = FValeurs[k];
        QHash<qint32, Tenue>& tenues = FTenues[k];
        if (Place == FNombre + 1) {
            valeurs.push_back(v);
        } else {
            const qint32 avant = valeurs[size_t(Place - 1)];
            if (avant == v)
                continue;
            valeurs[size_t(Place - 1)] = v;
            if (avant > 0) {
                const auto it = tenues.find(avant);
                if (it != tenues.end() && --it->nombre <= 0)
                    tenues.erase(it);
                else if (it != tenues.end() && it->place == Place)
                    // A number held twice before: its first holder is now
                    // another record (a mend, rare).
                    it->place = Cherche(k, avant, 0);
            }
        }
        if (v > 0) {
            Tenue& t = tenues[v];
            t.place = t.nombre == 0 ? Place : qMin(t.place, Place);
            ++t.nombre;
        }
    }
    if (Place == FNombre + 1)
        ++FNombre;
}

qint32 TClesFichier::Cherche(size_t k, qint32 v, qint32 sauf) const
{
    const std::vector<qint32>& valeurs = FValeurs[k];
    for (size_t i = 0; i < valeurs.size(); ++i)
        if (valeurs[i] == v && qint32(i) + 1 != sauf)
            return qint32(i) + 1;
    return 0;
}

void TClesFichier::Oublie()
{
    FIndexe = false;
    FNombre = 0;
    FValeurs.clear();
    FTenues.clear();
}

qint32 TClesFichier::ValeurA(size_t k, qint32 Place) const
{
    if (k >= FValeurs.size() || Place < 1 || Place > qint32(FValeurs[k].size()))
        return 0;
    return FValeurs[k][size_t(Place - 1)];
}

qint32 TClesFichier::Detenteur(size_t k, qint32 Cle, qint32 Sauf) const
{
    if (k >= FTenues.size() || Cle <= 0)
        return 0;
    const Tenue t = FTenues[k].value(Cle);
    if (t.nombre <= 0)
        return 0;
    if (t.place != Sauf)
        return t.place;
    return t.nombre > 1 ? Cherche(k, Cle, Sauf) : 0;
}

qint32 TClesFichier::Libre(size_t k, qint32 Apres) const
{
    if (k >= FTenues.size())
        return 0;
    qint32 v = qMax(Apres, 0) + 1;
    while (v > 0 && FTenues[k].contains(v))
        ++v;
    return v > 0 ? v : 0;
}

QList<qint32> TClesFichier::Tenues(size_t k) const
{
    return k < FTenues.size() ? FTenues[k].keys() : QList<qint32>();
}
