#include "questionnaire/tvultartexte.h"

#include "base/numberfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/tcodecmps.h"
#include "platform/ansicodec.h"
#include "platform/tmemorystream.h"
#include "questionnaire/criteretexte.h"
#include "questionnaire/formatreel.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/real48.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxqtexte.h"

namespace {
// The key text of coded answers. Every program reading or writing the same
// coded answers must use this very text: never change it.
const QString kCleReponsesCodees = QStringLiteral("Saisie/TvultarTexte:cle des reponses codees");
static_assert(sizeof("Saisie/TvultarTexte:cle des reponses codees") == 43 + 1);

constexpr qint32 kChampMax = 65535;
} // namespace

TvultarTexte::TvultarTexte()
{
    TypeQuestion = TypeQ::Texte;
}

quint8 TvultarTexte::StatutTexte(const QString& texte)
{
    // 255 would read back as "not concerned", 0 as "no answer".
    return quint8(qMin<qsizetype>(texte.size(), 254));
}

void TvultarTexte::SetCoder(bool Value)
{
    fCoder = Value;
    if (Value)
        FKeyWord = kCleReponsesCodees;
}

bool TvultarTexte::isLink()
{
    return FTitre.Count() > 0 && FTitre[0] == u"{LINK}";
}

QString TvultarTexte::Chiffre(const QString& texte) const
{
    return QString::fromLatin1(EncryptString(ToAnsi(texte), FKeyWord));
}

QString TvultarTexte::Dechiffre(const QString& texte) const
{
    try {
        return FromAnsi(DecryptString(texte.toLatin1(), FKeyWord));
    } catch (const Exception&) {
        return texte; // not a coded text: shown as it is stored
    }
}

quint32 TvultarTexte::GetTailleQuestion()
{
    if (fTailleQuestion == 0)
        fTailleQuestion = NouvelleStructure() ? quint32(NbrRep) * quint32(qMax(Champ, 0) + 5)
                                              : quint32(NbrRep) * quint32(LargeurAnsi() + 1);
    return fTailleQuestion;
}

// ---- answer -----------------------------------------------------------------

bool TvultarTexte::MetReponse(QString& S)
{
    rep[0] = S.left(LargeurAnsi());
    SetTypeRep(StatutTexte(rep[0]));
    return true;
}

void TvultarTexte::SetEditText(const QString& Value)
{
    if (!CanModified)
        return;
    rep[0] = Value.left(LargeurAnsi());
    TypeRep = StatutTexte(rep[0]); // the grid leaves the flags to its caller
}

QString TvultarTexte::GetEditText()
{
    if (TypeRep == StatutRep::SansReponse || TypeRep == StatutRep::NonConcerne)
        return QString();
    return GetAsString();
}

bool TvultarTexte::AReponse() const
{
    return TypeRep != StatutRep::SansReponse && (TypeRep != StatutRep::NonConcerne || Champ == 255);
}

QString TvultarTexte::GetAsString()
{
    if (!AReponse())
        return QString();
    const QString t = rep[0].left(LargeurAnsi());
    return Code() ? Dechiffre(t) : t;
}

bool TvultarTexte::TexteVide()
{
    if (!AReponse())
        return true;
    if (Code())
        return TVultarQuestion::TexteVide();
    return rep[0].isEmpty() || LargeurAnsi() == 0;
}

void TvultarTexte::SetString(const QString& Value)
{
    QString v = Value;
    if (Code()) {
        v = Chiffre(Value);
        Champ = qint32(v.size());
    }
    rep[0] = v.left(LargeurAnsi());
    SetTypeRep(StatutTexte(rep[0]));
}

qint32 TvultarTexte::GetAsInteger()
{
    switch (regroupe) {
    case 0:
        return qint32(TexteReponse().size());
    case 1: {
        qint32 v = 0;
        return AReponse() && LitEntier(TexteReponse(), v) ? v : 0;
    }
    default:
        return 0;
    }
}

double TvultarTexte::ReelDuTexte(const QString& texte, bool repondu) const
{
    switch (regroupe) {
    case 0:
        return double(texte.size());
    case 1: {
        double v = 0.0;
        if (!repondu || !LitReel(texte, v))
            return 0.0;
        try {
            return Real48ToDouble(DoubleToReal48(v)); // the precision of the old cells
        } catch (const EOverflow&) {
            return v;
        }
    }
    case 2: {
        const QString t = texte.trimmed();
        bool chiffres = !t.isEmpty();
        for (QChar c : t)
            if (!c.isDigit() && c != u',' && c != u'.')
                chiffres = false;
        double v = 0.0;
        // Texts that are not one number, separators included, count their
        // characters.
        if (chiffres && LitReel(t, v))
            return v;
        return double(t.size());
    }
    default:
        return 0.0;
    }
}

double TvultarTexte::GetAsreal()
{
    return ReelDuTexte(rep[0], AReponse());
}

TRepQuali TvultarTexte::GetAsQuali()
{
    TRepQuali q;
    try {
        if (!Rep2)
            return q;
        const int i = Rep2->IndexOf(GetAsString());
        if (i >= 0) {
            q.nb = 1;
            q.Rep[1] = i + 1;
        }
    } catch (const std::exception&) {
        q.nb = 0;
    }
    return q;
}

double TvultarTexte::GetScore()
{
    const TStringList& labels = Getreponses();
    for (int j = 0; j < labels.Count(); ++j) {
        if (VerifieCritereTexte(TexteReponse(), labels[j]) && !IsScoreVierge(j + 1)) {
            LeScore = j + 1;
            return Score(j + 1);
        }
    }
    LeScore = 0;
    return 0.0;
}

qint32 TvultarTexte::QSuivante(qint32 Actu)
{
    qint32 r = TVultarQuestion::QSuivante(Actu);
    if (r != Actu + 1)
        return r;
    const TStringList& labels = Getreponses();
    for (int j = 0; j < labels.Count(); ++j) {
        if (labels[j].isEmpty())
            break;
        if (VerifieCritereTexte(TexteReponse(), labels[j]) && j < int(ChemineR.size()) &&
            !ChemineR[size_t(j)].empty()) {
            r = ChemineR[size_t(j)].front().ou;
            break;
        }
    }
    return r;
}

bool TvultarTexte::VerifierRep(const QString& s1, qint32, const QString& s)
{
    // An empty compared text is compared with the answer like any other, an
    // unanswered text being empty: «Q5=""» holds exactly when Q5 has no
    // text, «Q5<>""» when it has one (it held for every answer). Against a
    // text, a question without answer holds nothing.
    const bool sansReponse = Fnc || GetNSP();
    if (sansReponse && !s1.isEmpty())
        return false;
    const QString t = sansReponse ? QString() : GetAsString();
    // QString compares UTF-16 code units in order.
    if (s == u"=")
        return t == s1;
    if (s == u"<>")
        return t != s1;
    if (s == u"<")
        return t < s1;
    if (s == u"<=")
        return t <= s1;
    if (s == u">")
        return t > s1;
    if (s == u">=")
        return t >= s1;
    if (s == u":=")
        return t.contains(s1);
    if (s == u"!=")
        return !t.contains(s1);
    return true;
}

// ---- texts --------------------------------------------------------------------

QString TvultarTexte::Information()
{
    return QStringLiteral("Question texte de %1 caractères").arg(Champ);
}

QString TvultarTexte::Information2()
{
    try {
        QString s = QStringLiteral("Entrer un texte de %1 caractères maximum").arg(Champ);
        const TStxQTexte* stx = VoirQTexte();
        if (stx && stx->Obligatoire)
            s += QStringLiteral(" - Réponse obligatoire");
        return s;
    } catch (const std::exception&) {
        return QString();
    }
}

QString TvultarTexte::Letitre()
{
    return QStringLiteral("Question texte de %1 caractères").arg(Champ).left(255);
}

// ---- cells --------------------------------------------------------------------

void TvultarTexte::Met(qint64& pos, TGrosArray& Pga)
{
    MetCelluleTexte(pos, Pga, TypeRep, Fnc, rep, NbrRep, Champ);
}

void TvultarTexte::Recup(qint64& pos, const TGrosArray& Pga, qint32 Version)
{
    RecupCelluleTexte(pos, Pga, Version, TypeRep, rep, NbrRep, Champ);
    SetTypeRep(TypeRep);
}

void TvultarTexte::SaveRecordStream(TStream& Flx)
{
    if (NbrRep == 0)
        return; // no slot: a cell of width 0
    SaveCelluleTexte(Flx, TypeRep, rep, NbrRep, Champ);
}

void TvultarTexte::LoadRecordStream(TStream& Flx)
{
    if (NbrRep == 0)
        return;
    LoadCelluleTexte(Flx, TypeRep, rep, NbrRep, Champ);
    SetTypeRep(TypeRep);
}

void TvultarTexte::LoadRecordMemoire(LecteurFiche& lecteur)
{
    if (NbrRep == 0)
        return;
    LoadCelluleTexte(lecteur, TypeRep, rep, NbrRep, Champ);
    SetTypeRep(TypeRep);
}

// ---- definition ---------------------------------------------------------------

qint32 TvultarTexte::ChampLu(qint32 valeur, qint32 maxi)
{
    if (valeur < 0 || valeur > maxi)
        throw EReadError(SReadError);
    return valeur;
}

quint8 TvultarTexte::NbrRepLu(quint8 valeur)
{
    if (valeur > NbSlots)
        throw EReadError(SReadError);
    return valeur;
}

void TvultarTexte::EcrireDefinition(TStream& Flx)
{
    // Stream definitions always hold one slot. Settle it before the base block
    // stores the cell width, so the width stored is that of the cell written
    // (a question made in memory has no slot yet).
    if (NbrRep != 1) {
        NbrRep = 1;
        fTailleQuestion = 0;
    }
    TVultarQuestion::EcrireDefinition(Flx);
    TMemoryStream b;
    StreamWriteByte(b, 1);
    StreamWriteInt32(b, Champ);
    StreamWriteBool(b, Unique);
    StreamWriteBool(b, fCoder);
    WriteSubBlock(Flx, b);
}

void TvultarTexte::LireDefinition(TStream& Flx)
{
    // The first "{LINK}" text question turns the questionnaire's link mode
    // on, even when the rest of its block is damaged.
    auto lien = [this] {
        if (FOwner && !FOwner->UseLink())
            FOwner->SetUseLink(isLink());
    };
    try {
        TVultarQuestion::LireDefinition(Flx);
        const qint32 l = StreamReadInt32(Flx);
        if (l > 0) {
            const qint64 fin = Flx.Position() + l;
            NbrRep = NbrRepLu(StreamReadByte(Flx));
            Champ = ChampLu(StreamReadInt32(Flx), kChampMax);
            Unique = StreamReadBool(Flx);
            SetCoder(Flx.Position() < fin ? StreamReadBool(Flx) : false);
            PositionneFinBloc(Flx, fin);
        }
        fTailleQuestion = 0;
    } catch (...) {
        lien();
        throw;
    }
    lien();
}

void TvultarTexte::VarRemplit(TGrosLecteur& r, quint8 Version)
{
    NbrRep = Version >= 10 ? NbrRepLu(r.ReadByte()) : 1;
    Champ = r.ReadByte();
    Unique = Version >= 3 ? r.ReadByte() != 0 : false;
    r.Skip(32);
    fTailleQuestion = quint32(Champ + 1) * NbrRep;
}

void TvultarTexte::VarRecup(TGrosEcrivain& w, quint8 Version)
{
    // Only the fields the reader of that version takes, so that a record
    // written at any version reads back in place.
    NbrRep = 1;
    if (Version >= 10)
        w.WriteByte(1);
    w.WriteByte(quint8(LargeurAnsi()));
    if (Version >= 3)
        w.WriteByte(Unique ? 1 : 0);
    w.Skip(32);
}

// ---- copies -------------------------------------------------------------------

void TvultarTexte::AssignType(const TVultarQuestion* source)
{
    TVultarQuestion::AssignType(source);
    if (const auto* q = dynamic_cast<const TvultarTexte*>(source)) {
        NbrRep = q->NbrRep;
        Champ = q->Champ;
        Unique = q->Unique;
    }
}

void TvultarTexte::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    if (const auto* q = dynamic_cast<const TvultarTexte*>(source)) {
        TypeQuestion = q->TypeQuestion;
        NbrRep = q->NbrRep;
        Champ = q->Champ;
        Unique = q->Unique;
        // A copy reads and writes the same coded answers as its source.
        SetCoder(q->fCoder);
        rep = q->rep;
        LeScore = q->LeScore;
    }
}

void TvultarTexte::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    if (const auto* q = dynamic_cast<const TvultarTexte*>(source)) {
        rep = q->rep;
        SetTypeRep(q->TypeRep);
    }
}
