// The respondent record: one answer cell per question in file order, as a
// flat buffer image (files below version 23) or as a record stream headed by
// its length and the user information (version 23 and above).
#include "questionnaire/tvultarparam.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tmemorystream.h"
#include "questionnaire/fluxfiche.h"
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarparam_colonne.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"
#include "questionnaire/valeurmanquante.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <QtEndian>
#include <typeinfo>

namespace {

// Records are streams from this version on.
constexpr quint8 VersionFlux = 23;

} // namespace

void TvultarParam::CreerBuffer()
{
    FEstOuvert = true;
    PositionnerCellules();
}

void TvultarParam::PositionnerCellules()
{
    qint64 position = 1; // 1-based buffer position
    qint64 decalage = 0; // 0-based offset within the question part of a record stream
    qint64 taille = 0;
    FLesQuestions2.clear();
    InvalideEcrans();
    for (int i = 0; i < FLesQuestions.Count(); ++i) {
        TVultarQuestion* q = FLesQuestions.Items(i);
        q->NumeroL2 = qint32(FLesQuestions2.size());
        q->NumGr = -1;
        q->SetPosBuffer(qint32(position));
        q->SetPosQuestion(decalage);
        Attacher(*q);
        FLesQuestions2.push_back(q);
        const qint64 largeur = q->GetTailleQuestion();
        position += largeur;
        decalage += largeur;
        taille += largeur;
    }
    FNbChamps = FLesQuestions.Count();
    if (FVersion >= VersionFlux) {
        taille += FInfoUser->RecordSize() + 4;
        FBuffer.reset();
    }
    if (taille > std::numeric_limits<qint32>::max())
        throw Exception(QStringLiteral("Enregistrement trop grand"));
    TailleIndividu = qint32(taille);
    if (FVersion < VersionFlux)
        FBuffer = std::make_unique<TGrosArray>(
            TailleIndividu < TailleDuCache ? qint64(TailleDuCache) : qint64(TailleIndividu) + 1024);
}

void TvultarParam::Actualise(qint32 Deb)
{
    // A record is in the buffer: the answers set aside were another's.
    OublieReponsesEcartees();
    if (FUseBuffer && FUseOptimChargement)
        return;
    FEtatPartielConnu = false;
    if (!FBuffer)
        throw Exception(QStringLiteral("Problème d'actualisation 0"));
    qint64 pos = Deb;
    for (int i = 0; i < FLesQuestions.Count(); ++i) {
        TVultarQuestion* q = FLesQuestions.Items(i);
        try {
            if (TailleIndividu >= pos || q->IsVultarFictif())
                q->Recup(pos, *FBuffer, FVersion);
        } catch (...) {
            throw Exception(QStringLiteral("Problème d'actualisation ") + QString::number(i + 1));
        }
    }
}

namespace {

[[noreturn]] void SignalerRecuperation(const QString& message)
{
    ShowMessageBox(message, QStringLiteral("Information"), MB_ICONWARNING);
    throw Exception(QStringLiteral("Problème de récupération "));
}

} // namespace

void TvultarParam::Recupere()
{
    if (!FBuffer)
        SignalerRecuperation(QStringLiteral("Pas de buffer"));
    qint64 pos = 1;
    // Written again over its record, a respondent starts from that record's
    // bytes: what its cells leave unwritten is the record's own.
    const qint64 t = qMin<qint64>(qMax<qint32>(TailleIndividu, 0), FBuffer->Size());
    if (FFicheOrigine)
        FBuffer->Write(1, FFicheOrigine->Origine.constData(), qMin<qint64>(FFicheOrigine->Origine.size(), t));
    try {
        for (int i = 0; i < FLesQuestions.Count(); ++i)
            FLesQuestions.Items(i)->Met(pos, *FBuffer);
    } catch (const Exception& e) {
        SignalerRecuperation(e.Message());
    }
    if (FFicheOrigine)
        RemetCellulesOrigine(reinterpret_cast<char*>(FBuffer->Data()), t, false);
}

void TvultarParam::Recupere(const std::vector<qint32>& Questions, qint64& PositionBuffer,
                            std::vector<qint32>& Positions, TGrosArray& Dest)
{
    const bool calcul = FCalcul;
    FCalcul = false;
    struct Restaure
    {
        bool& drapeau;
        bool valeur;
        ~Restaure() { drapeau = valeur; }
    } restaure{FCalcul, calcul};

    if (Positions.size() < Questions.size())
        Positions.resize(Questions.size(), 0);
    qint64 maxpos = PositionBuffer;
    try {
        for (size_t k = 0; k < Questions.size(); ++k) {
            const qint32 numero = Questions[k]; // 1-based, file order
            if (numero < 1 || numero > FLesQuestions.Count())
                throw Exception(QStringLiteral("Question %1 inexistante").arg(numero));
            qint64 pos;
            if (Positions[k] <= 0) {
                pos = maxpos;
                Positions[k] = qint32(maxpos);
            } else {
                pos = Positions[k];
            }
            FLesQuestions.Items(numero - 1)->Met(pos, Dest);
            maxpos = std::max(maxpos, pos);
        }
    } catch (const Exception& e) {
        SignalerRecuperation(e.Message());
    }
    if (maxpos > PositionBuffer)
        PositionBuffer = maxpos;
}

const QByteArray& TvultarParam::ComposeFiche()
{
    ResoutInfoUser();
    if (!FFluxUser)
        FFluxUser = std::make_unique<TFluxFiche>();
    TFluxFiche& flux = *FFluxUser;
    flux.Vide(TailleIndividu);
    StreamWriteInt32(flux, TailleIndividu); // rewritten once the length is known
    FInfoUser->SaveRecordStream(flux);
    const qint64 debutCellules = flux.Position();
    for (int i = 0; i < FLesQuestions.Count(); ++i) {
        TVultarQuestion* q = FLesQuestions.Items(i);
        Attacher(*q);
        q->SaveRecordStream(flux);
    }
    const qint64 fin = flux.Position();
    flux.SetPosition(0);
    StreamWriteInt32(flux, qint32(fin));
    flux.SetPosition(fin);
    // Records are stored in slots of TailleIndividu bytes: a longer one would
    // overwrite the next respondent, so it is refused before anything is written.
    if (flux.Size() > TailleIndividu)
        throw Exception(
            QStringLiteral("L'enregistrement de %1 octets dépasse la taille d'un individu (%2 octets)")
                .arg(flux.Size())
                .arg(TailleIndividu));
    if (FFicheOrigine)
        RemetCellulesOrigine(flux.Memoire() + debutCellules, flux.Size() - debutCellules, true);
    return flux.Octets();
}

qint64 TvultarParam::SaveRecordToStream(TStream& Flx)
{
    const QByteArray& fiche = ComposeFiche();
    Flx.WriteBuffer(fiche.constData(), fiche.size());
    return fiche.size();
}

inline bool TvultarParam::CelluleEntiere(TVultarQuestion* q, LectureCellule mode, qint64 position,
                                         qint64 taille)
{
    return mode != LectureCellule::ApresRemise && position >= 0 &&
           taille - position >= (mode == LectureCellule::Quanti ? LargeurNombreFlux : q->GetTailleQuestion());
}

inline void TvultarParam::LitCellule(TVultarQuestion* q, LectureCellule mode, LecteurFiche& lecteur)
{
    switch (mode) {
    case LectureCellule::Texte:
        static_cast<TvultarTexte*>(q)->LoadRecordMemoire(lecteur);
        break;
    case LectureCellule::Quanti:
        static_cast<TvultarQuanti*>(q)->LoadRecordMemoire(lecteur);
        break;
    case LectureCellule::Quali:
        static_cast<TvultarQuali*>(q)->LoadRecordMemoire(lecteur);
        break;
    case LectureCellule::ApresRemise:
        break;
    }
}

void TvultarParam::LoadRecordFromStream(TStream& Flx)
{
    FEtatPartielConnu = false;
    OublieReponsesEcartees();
    // One read of the whole record, decoded from memory.
    FFicheLue.resize(qMax<qint32>(TailleIndividu, 0));
    try {
        Flx.ReadBuffer(FFicheLue.data(), FFicheLue.size());
    } catch (...) {
        // A record that cannot be read leaves every answer reset.
        RAZTotal();
        FEtatPartielConnu = false;
        throw;
    }
    // Every answer is reset before the record is read, except those whose
    // cell sets all that a reset would: resetting them first costs as much
    // as reading them. Resets touch only their own question, so their order
    // does not matter.
    const int nombre = FLesQuestions.Count();
    FModesLecture.resize(size_t(nombre));
    for (int i = 0; i < nombre; ++i)
        FModesLecture[size_t(i)] = ModeLecture(FLesQuestions.Items(i), FClassesLues, size_t(i));
    if (FLesQuestions2.size() == size_t(nombre)) {
        for (int i = 0; i < nombre; ++i)
            if (FModesLecture[size_t(i)] == LectureCellule::ApresRemise)
                RazQuestion(FLesQuestions.Items(i));
    } else {
        // Not one list in two orders: reset what the display order holds.
        for (TVultarQuestion* q : FLesQuestions2)
            RazQuestion(q);
        std::fill(FModesLecture.begin(), FModesLecture.end(), LectureCellule::ApresRemise);
    }
    FInfoUserDifferee = false;
    FInfoUser->RazData();
    FLusPartiels.clear();

    TMemoryStream flux(FFicheLue);
    LecteurFiche lecteur{FFicheLue.constData(), FFicheLue.size(), 0};
    int i = 0;
    try {
        StreamReadInt32(flux); // the record's own length: the layout gives it already
        FInfoUser->LoadRecordStream(flux);
        lecteur.pos = flux.Position();
        for (; i < nombre; ++i) {
            TVultarQuestion* q = FLesQuestions.Items(i);
            Attacher(*q);
            if (FModesLecture[size_t(i)] == LectureCellule::ApresRemise) {
                flux.SetPosition(lecteur.pos);
                q->LoadRecordStream(flux);
                lecteur.pos = flux.Position();
            } else {
                LitCellule(q, FModesLecture[size_t(i)], lecteur);
            }
        }
    } catch (...) {
        // What was not read is left reset, as if all had been reset first
        // (a cell read without a reset raises before it sets anything).
        for (int j = i; j < nombre; ++j)
            if (FModesLecture[size_t(j)] != LectureCellule::ApresRemise)
                RazQuestion(FLesQuestions.Items(j));
        throw;
    }
}

qint32 TvultarParam::LoadRecordFromStream(TStream& Flx, const std::vector<qint32>& Questions)
{
    FFicheLue.resize(qMax<qint32>(TailleIndividu, 0));
    Flx.ReadBuffer(FFicheLue.data(), FFicheLue.size());
    LireCellules(FFicheLue.constData(), FFicheLue.size(), Questions);
    return 0;
}

void TvultarParam::ResoutInfoUser() const
{
    if (!FInfoUserDifferee)
        return;
    FInfoUserDifferee = false;
    const char* octets =
        FInfoUserLongueur <= InfoUserCourte ? FInfoUserCourte.data() : FInfoUserLongue.data();
    TMemoryStream flux(QByteArray(octets, qsizetype(FInfoUserLongueur)));
    FInfoUser->LoadRecordStream(flux);
}

void TvultarParam::GardeInfoUserLongue(const char* octets, size_t longueur)
{
    char* vers = FInfoUserCourte.data();
    if (longueur > InfoUserCourte) {
        if (FInfoUserLongue.size() < longueur)
            FInfoUserLongue.resize(longueur);
        vers = FInfoUserLongue.data();
    }
    if (longueur > 0)
        std::memcpy(vers, octets, longueur);
}

bool TvultarParam::RelitColonne(const char* fiche, qint64 taille, qint32 numero)
{
    const int nombre = FLesQuestions.Count();
    if (FLusPartiels.front() != numero - 1 || numero < 1 || numero > nombre ||
        FLesQuestions2.size() != size_t(nombre))
        return false;
    // A number, the usual column: its class tells its mode without the
    // table of classes, and its whole cell is read without the cell reader.
    if (RelitNombre(fiche, taille, numero))
        return true;
    const qint32 i = numero - 1;
    TVultarQuestion* q = FLesQuestions.Items(i);
    const qint64 debut = qMin<qint64>(4, taille);
    const qint64 base = DebutCellulesFlux(fiche, taille);
    const LectureCellule mode = ModeLecture(q, FClassesLues, size_t(i));
    const qint64 position = base + q->PosQuestion();
    if (!CelluleEntiere(q, mode, position, taille))
        return false;
    GardeInfoUser(fiche, debut, base, taille);
    AttacherSiBesoin(*q);
    LecteurFiche lecteur{fiche, taille, position};
    try {
        LitCellule(q, mode, lecteur);
    } catch (...) {
        RazQuestion(q);
        FEtatPartielConnu = false;
        throw;
    }
    return true;
}

void TvultarParam::LireCellules(const char* fiche, qint64 taille, const std::vector<qint32>& Questions)
{
    if (!FEcartees.empty() || !FRouteEnVigueur.empty())
        OublieReponsesEcartees();
    // One question read again across respondents, the read of a column:
    // every other answer is still reset, and a cell that sets all a reset
    // sets is read over the last respondent's answer.
    if (Questions.size() == 1 && FEtatPartielConnu && FLusPartiels.size() == 1 &&
        RelitColonne(fiche, taille, Questions.front()))
        return;
    const qint64 debut = qMin<qint64>(4, taille);
    const qint64 base = DebutCellulesFlux(fiche, taille);
    const int nombre = FLesQuestions.Count();
    // A question whose whole cell lies in the record, of a class whose cell
    // sets all that a reset sets, is read without being reset first: a
    // column read across every respondent would otherwise pay both.
    if (FMarquesEntieres.size() < size_t(nombre))
        FMarquesEntieres.resize(size_t(nombre), 0);
    if (++FMarqueCourante == 0) {
        std::fill(FMarquesEntieres.begin(), FMarquesEntieres.end(), 0);
        FMarqueCourante = 1;
    }
    const bool sansRemise = FLesQuestions2.size() == size_t(nombre);
    auto entiere = [&](qint32 i) { return FMarquesEntieres[size_t(i)] == FMarqueCourante; };
    if (sansRemise)
        for (const qint32 numero : Questions) {
            if (numero < 1 || numero > nombre)
                continue;
            TVultarQuestion* q = FLesQuestions.Items(numero - 1);
            const LectureCellule mode = ModeLecture(q, FClassesLues, size_t(numero - 1));
            if (CelluleEntiere(q, mode, base + q->PosQuestion(), taille))
                FMarquesEntieres[size_t(numero - 1)] = FMarqueCourante;
        }
    if (FEtatPartielConnu) {
        // Only what the previous partial read set differs from a reset.
        for (const qint32 i : FLusPartiels)
            if (i < nombre && !entiere(i))
                RazQuestion(FLesQuestions.Items(i));
    } else {
        RAZTotal();
    }
    FLusPartiels.clear();
    GardeInfoUser(fiche, debut, base, taille);
    // The bytes are only read: the stream is a view, not a copy, made for
    // the first cell that needs one.
    std::optional<TMemoryStream> flux;
    size_t k = 0;
    try {
        for (; k < Questions.size(); ++k) {
            const qint32 numero = Questions[k];
            if (numero < 1 || numero > nombre)
                continue;
            TVultarQuestion* q = FLesQuestions.Items(numero - 1);
            Attacher(*q);
            FLusPartiels.push_back(numero - 1);
            const qint64 position = base + q->PosQuestion();
            if (entiere(numero - 1)) {
                LecteurFiche lecteur{fiche, taille, position};
                LitCellule(q, FClassesLues[size_t(numero - 1)].lecture, lecteur);
                continue;
            }
            if (!flux)
                flux.emplace(QByteArray::fromRawData(fiche, qsizetype(taille)));
            flux->SetPosition(position);
            q->LoadRecordStream(*flux);
        }
    } catch (...) {
        // What was read without a reset and not read to its end is left
        // reset, as if it had been reset first.
        for (; k < Questions.size(); ++k)
            if (Questions[k] >= 1 && Questions[k] <= nombre && entiere(Questions[k] - 1))
                RazQuestion(FLesQuestions.Items(Questions[k] - 1));
        FEtatPartielConnu = false;
        throw;
    }
    FEtatPartielConnu = true;
}

void TvultarParam::RAZ()
{
    FEtatPartielConnu = false;
    OublieReponsesEcartees();
    for (TVultarQuestion* q : FLesQuestions2) {
        bool automatique = false;
        for (int i = 0; i < q->FTitre.Count() && !automatique; ++i)
            automatique = q->FTitre.Strings(i).contains(QStringLiteral("@AUTO"));
        if (automatique)
            continue;
        q->TypeRep = StatutRep::NonConcerne;
        q->Setnc(true);
        q->Repondu = false;
        if (auto* quali = dynamic_cast<TvultarQuali*>(q))
            quali->LeNbRep = 0;
    }
}

namespace {

// What a full reset does beyond the question's own `RazData`, by class.
enum class RemiseClasse { Rien, Quali, Memo, Large, Texte, Calcul, Heure };

RemiseClasse ClasseDe(TVultarQuestion* q)
{
    if (dynamic_cast<TvultarQuali*>(q))
        return RemiseClasse::Quali;
    if (dynamic_cast<TVultarMemoText*>(q))
        return RemiseClasse::Memo;
    if (dynamic_cast<TVultarWideText*>(q))
        return RemiseClasse::Large;
    if (dynamic_cast<TvultarTexte*>(q))
        return RemiseClasse::Texte;
    if (dynamic_cast<TvultarCalcul*>(q))
        return RemiseClasse::Calcul;
    if (dynamic_cast<TvultarHeure*>(q))
        return RemiseClasse::Heure;
    return RemiseClasse::Rien;
}

// How a whole-record read treats a class's cell. Only these exact classes
// are known to set, from their cell alone, every field a reset sets; a
// subclass may keep more state, so it is reset as any other.
TvultarParam::LectureCellule LectureDeClasse(const std::type_info& type)
{
    if (type == typeid(TvultarTexte))
        return TvultarParam::LectureCellule::Texte;
    if (type == typeid(TvultarQuanti))
        return TvultarParam::LectureCellule::Quanti;
    if (type == typeid(TvultarQuali))
        return TvultarParam::LectureCellule::Quali;
    return TvultarParam::LectureCellule::ApresRemise;
}

struct ClasseConnue
{
    const std::type_info* type;
    RemiseClasse classe;
    TvultarParam::LectureCellule lecture;
};

// Resets and reads run for every question of every respondent read: what a
// dynamic type is found to be is remembered instead of asked again.
const ClasseConnue& ClasseMemoriseeDe(TVultarQuestion* q)
{
    thread_local std::array<ClasseConnue, 32> connues{};
    thread_local size_t nombre = 0;
    thread_local ClasseConnue horsListe{};
    const std::type_info* type = &typeid(*q);
    for (size_t i = 0; i < nombre; ++i)
        if (connues[i].type == type)
            return connues[i];
    ClasseConnue& entree = nombre < connues.size() ? connues[nombre++] : horsListe;
    entree = {type, ClasseDe(q), LectureDeClasse(*type)};
    return entree;
}

RemiseClasse ClasseMemorisee(TVultarQuestion* q)
{
    return ClasseMemoriseeDe(q).classe;
}

} // namespace

inline TvultarParam::LectureCellule TvultarParam::ModeLecture(TVultarQuestion* q,
                                                              std::vector<ClasseLue>& classes, size_t i)
{
    // The class of each question is remembered from one record to the next.
    const std::type_info* type = &typeid(*q);
    if (classes.size() <= i)
        classes.resize(i + 1);
    ClasseLue& c = classes[i];
    if (c.type != type)
        c = {type, ClasseMemoriseeDe(q).lecture};
    // Metadata values are reset with the answer and not read from the cell;
    // a text without slot has no cell to read.
    if (c.lecture == LectureCellule::ApresRemise || q->AMetaDonnees())
        return LectureCellule::ApresRemise;
    if (c.lecture == LectureCellule::Texte && static_cast<TvultarTexte*>(q)->NbrRep == 0)
        return LectureCellule::ApresRemise;
    return c.lecture;
}

namespace {

void RemetAZero(TVultarQuestion* q, RemiseClasse classe)
{
    q->RazData();
    switch (classe) {
    case RemiseClasse::Quali: {
        auto* quali = static_cast<TvultarQuali*>(q);
        quali->rep.fill(0);
        quali->LeNbRep = 0;
        break;
    }
    case RemiseClasse::Memo: {
        auto* memo = static_cast<TVultarMemoText*>(q);
        memo->SetTexte(QString());
        memo->SetCodeMemo(QString());
        break;
    }
    case RemiseClasse::Large: {
        auto* large = static_cast<TVultarWideText*>(q);
        large->rep[0].clear();
        large->RepExt[0].clear();
        break;
    }
    case RemiseClasse::Texte:
        static_cast<TvultarTexte*>(q)->rep[0].clear();
        break;
    case RemiseClasse::Calcul:
        static_cast<TvultarCalcul*>(q)->rep = ValeurManquante();
        break;
    case RemiseClasse::Heure:
        static_cast<TvultarHeure*>(q)->rep = 0;
        break;
    case RemiseClasse::Rien:
        break;
    }
}

} // namespace

void TvultarParam::RazQuestion(TVultarQuestion* q)
{
    RemetAZero(q, ClasseMemorisee(q));
}

void TvultarParam::RAZTotal()
{
    OublieReponsesEcartees();
    const int nombre = FLesQuestions.Count();
    if (FLesQuestions2.size() == size_t(nombre)) {
        // One list in two orders: walked in file order, where the class of
        // each question is remembered from one reset or read to the next.
        if (FClassesLues.size() < size_t(nombre))
            FClassesLues.resize(size_t(nombre));
        for (int i = 0; i < nombre; ++i) {
            TVultarQuestion* q = FLesQuestions.Items(i);
            ClasseLue& c = FClassesLues[size_t(i)];
            const std::type_info* type = &typeid(*q);
            if (c.type != type)
                c = {type, ClasseMemoriseeDe(q).lecture};
            switch (c.lecture) {
            case LectureCellule::Quali:
                RemetAZero(q, RemiseClasse::Quali);
                break;
            case LectureCellule::Texte:
                RemetAZero(q, RemiseClasse::Texte);
                break;
            case LectureCellule::Quanti:
                RemetAZero(q, RemiseClasse::Rien);
                break;
            default:
                RazQuestion(q);
                break;
            }
        }
    } else {
        for (TVultarQuestion* q : FLesQuestions2)
            RazQuestion(q);
    }
    FInfoUserDifferee = false;
    FInfoUser->RazData();
    // Every answer is reset: a partial read that follows has nothing else
    // to clear.
    FLusPartiels.clear();
    FEtatPartielConnu = FLesQuestions2.size() == size_t(FLesQuestions.Count());
}
