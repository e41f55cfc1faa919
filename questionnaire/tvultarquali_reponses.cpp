// Answers of a closed question: setting them from texts, the entry grid and
// clicks, their texts, checks, copies and the enrichment block.
#include "base/streamframing.h"
#include "questionnaire/tvultarquali.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tstxquali.h"

#include <cmath>

namespace {
constexpr int kLibellesMaxEnrichis = 250; // enrichment stops adding labels here
constexpr quint8 kCodeAutres = 251;       // the answer of texts beyond it
const QString kAutres = QStringLiteral("Autres");
const QString kSepDefaut = QStringLiteral("¤");

QString Cle(const QString& texte)
{
    return SupprimeBlancs(MajusculeSansAccent(texte));
}

// Position of the first label whose key equals the text's, -1 when none.
qsizetype ChercheParCle(const QStringList& libelles, const QString& texte, QString (*cle)(const QString&))
{
    const QString k = cle(texte);
    for (qsizetype i = 0; i < libelles.size(); ++i)
        if (cle(libelles.at(i)) == k)
            return i;
    return -1;
}

QString SansBlancs(const QString& texte)
{
    return SupprimeBlancs(texte);
}

// The label list's own search: without regard to case.
qsizetype ChercheSansCasse(const QStringList& libelles, const QString& texte)
{
    for (qsizetype i = 0; i < libelles.size(); ++i)
        if (libelles.at(i).compare(texte, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// "=" for an empty operator; false in `connu` for an operator it ignores.
bool Compare(qint64 v, qint32 i, const QString& op, bool& connu)
{
    connu = true;
    if (op.isEmpty() || op == u"=")
        return v == i;
    if (op == u"<>")
        return v != i;
    if (op == u">")
        return v > i;
    if (op == u"<")
        return v < i;
    if (op == u"<=")
        return v <= i;
    if (op == u">=")
        return v >= i;
    connu = false;
    return true;
}
} // namespace

QString TvultarQuali::JoindreLibelles(const QStringList& libelles, qint32 regroupe)
{
    if (libelles.isEmpty())
        return QString();
    if (regroupe == 5)
        return libelles.join(kSepDefaut);
    QString s = QStringLiteral("/ ") + libelles.first() + QStringLiteral(" /");
    for (qsizetype i = 1; i < libelles.size(); ++i)
        s += QStringLiteral(" ") + libelles.at(i) + QStringLiteral(" /");
    return s;
}

QStringList TvultarQuali::Libelles()
{
    return Getreponses().ToQStringList();
}

bool TvultarQuali::CodeValide(qint64 code) const
{
    return code >= 1 && code <= NbLabels() && code < StatutRep::Indetermine;
}

bool TvultarQuali::CodeDonne(quint8 code) const
{
    for (int k = 0; k < LeNbRep; ++k)
        if (rep[size_t(k)] == code)
            return true;
    return false;
}

quint8 TvultarQuali::Enrichir(const QString& texte)
{
    const qint32 n = NbLabels();
    if (n < kLibellesMaxEnrichis) {
        // The short labels follow so that codes keep naming the same answer
        // in both lists.
        FReponses.Add(texte);
        LesEnrichi.Add(texte);
        if (LibCourt)
            frepc.Add(texte);
        return quint8(n + 1);
    }
    if (n < kCodeAutres) {
        FReponses.Add(kAutres);
        if (LibCourt)
            frepc.Add(kAutres);
    }
    return kCodeAutres;
}

// ---- SetString ----------------------------------------------------------------

void TvultarQuali::SetString(const QString& Value)
{
    if (NbrRep == 1)
        SetStringUnique(Value);
    else
        SetStringMultiple(Value);
}

void TvultarQuali::SetStringUnique(const QString& Value)
{
    LeNbRep = 0;
    TypeRep = 0;
    auto donne = [&](quint8 code) {
        rep[0] = code;
        TypeRep = code;
        LeNbRep = 1;
    };
    if (Value.isEmpty()) {
        // A code left in rep[0] would still show as the answer's label.
        rep[0] = 0;
        SetTypeRep(TypeRep);
        return;
    }
    const QStringList libelles = Libelles();
    qsizetype i = libelles.indexOf(Value);
    if (i < 0)
        i = ChercheParCle(libelles, Value, Cle);
    if (i >= 0 && CodeValide(i + 1)) {
        donne(quint8(i + 1));
    } else if (SupprimeBlancs(Value).isEmpty()) {
        rep[0] = 0;
    } else {
        const double c = EstEntier(Value) ? std::trunc(ChaineVersReel(Value)) : -1.0;
        if (c >= 1 && c <= NbLabels() && CodeValide(qint64(c))) {
            donne(quint8(c));
        } else if (!Enrichie) {
            if (rep[0] == StatutRep::Indetermine)
                donne(StatutRep::Indetermine);
            else
                rep[0] = 0;
        } else if (rep[0] == StatutRep::Indetermine && Value == u"?") {
            donne(StatutRep::Indetermine);
        } else {
            donne(Enrichir(Value));
        }
    }
    SetTypeRep(TypeRep);
}

void TvultarQuali::SetStringMultiple(const QString& Value)
{
    LeNbRep = 0;
    TypeRep = 0;
    if (Value.isEmpty()) {
        for (int k = 0; k < NbrRep; ++k)
            rep[size_t(k)] = 255;
        SetTypeRep(0);
        return;
    }
    rep.fill(0);
    auto ajoute = [&](quint8 code) {
        if (LeNbRep < rep.size())
            rep[LeNbRep++] = code;
    };
    bool nonTrouve = false;
    QString texte = Value;
    while (!SupprimeBlancs(texte).isEmpty()) {
        if (regroupe != 10)
            Sep = regroupe == 11 ? QStringLiteral("/") : kSepDefaut;
        QString morceau;
        const qsizetype p = Sep.isEmpty() ? -1 : texte.indexOf(Sep);
        if (p < 0) {
            // An empty separator cannot cut: the whole text is one piece.
            morceau = texte;
            texte.clear();
        } else {
            morceau = texte.left(p);
            texte = texte.mid(p + Sep.size());
        }
        const QStringList libelles = Libelles();
        if (regroupe == 10) {
            if (SupprimeBlancs(morceau).isEmpty())
                continue;
            qsizetype d = libelles.indexOf(morceau);
            if (d < 0)
                d = ChercheParCle(libelles, morceau, SansBlancs);
            if (d < 0)
                d = ChercheParCle(libelles, morceau, Cle);
            if (d >= 0 && CodeValide(d + 1)) {
                if (!CodeDonne(quint8(d + 1)))
                    ajoute(quint8(d + 1));
            } else if (Enrichie) {
                ajoute(Enrichir(morceau));
            } else {
                nonTrouve = true;
            }
            continue;
        }
        if (morceau.isEmpty())
            continue;
        qsizetype d = ChercheSansCasse(libelles, morceau);
        if (d < 0)
            d = ChercheParCle(libelles, morceau, SansBlancs);
        if (d < 0)
            d = ChercheParCle(libelles, morceau, Cle);
        qint64 code = d >= 0 ? d + 1 : 0;
        if (ImporteNumero) {
            // The piece is the code itself; 0 gives no code (it would count as
            // an answer that names no label).
            code = 0;
            if (EstEntier(morceau)) {
                const qint32 n = TexteVersEntier(morceau);
                if (n == 0)
                    continue;
                if (CodeValide(n)) {
                    ajoute(quint8(n));
                    continue;
                }
            }
        } else if (code == 0 && EstEntier(morceau)) {
            const qint32 n = TexteVersEntier(morceau);
            if (CodeValide(n))
                code = n;
        }
        if (CodeValide(code)) {
            if (!CodeDonne(quint8(code)))
                ajoute(quint8(code));
        } else if (Enrichie) {
            ajoute(Enrichir(morceau));
        }
    }
    if (nonTrouve && Autre >= 0 && Autre < NbLabels() && CodeValide(Autre + 1) &&
        !CodeDonne(quint8(Autre + 1)))
        ajoute(quint8(Autre + 1));
    LeNbRep = qMin(LeNbRep, NbrRep);
    SetTypeRep(LeNbRep);
}

// ---- entry grid ---------------------------------------------------------------

QString TvultarQuali::GetEditText()
{
    if (!EstRepondu())
        return QString();
    if (NbrRep == 1)
        return rep[0] == StatutRep::Indetermine ? QStringLiteral("?") : QString::number(rep[0]);
    QStringList codes;
    for (int k = 0; k < LeNbRep; ++k) {
        const quint8 c = rep[size_t(k)];
        if (c == StatutRep::Indetermine)
            return QStringLiteral("?");
        if (c != 255)
            codes << QString::number(c);
    }
    return codes.join(regroupe == 11 ? QStringLiteral("/") : kSepDefaut);
}

void TvultarQuali::SetEditText(const QString& Value)
{
    if (!CanModified)
        return;
    bool indetermine = false;
    if (Value.contains(u'?')) {
        TypeRep = StatutRep::Indetermine;
        rep[0] = StatutRep::Indetermine;
        indetermine = true;
    } else if (NbrRep == 1) {
        QString chiffres;
        for (QChar ch : Value)
            if (ch >= u'0' && ch <= u'9')
                chiffres += ch;
        bool ok = false;
        const qint64 a = chiffres.toLongLong(&ok);
        TypeRep = ok && CodeValide(a) ? quint8(a) : 0;
        rep[0] = TypeRep;
    } else {
        TypeRep = 0;
        QString texte = Value;
        for (QChar& ch : texte)
            if (ch < u'0' || ch > u'9')
                ch = u'/';
        for (const QString& morceau : texte.split(u'/')) {
            bool ok = false;
            const qint64 a = morceau.toLongLong(&ok);
            if (!ok || !(CodeValide(a) || a == StatutRep::Indetermine))
                continue;
            if (TypeRep >= NbrRep)
                break;
            rep[TypeRep] = quint8(a);
            ++TypeRep;
        }
    }
    Repondu = TypeRep >= 1 && TypeRep <= 254;
    Fnc = TypeRep == StatutRep::NonConcerne;
    FNSP = TypeRep == StatutRep::SansReponse;
    if (!Repondu)
        LeNbRep = 0;
    else if (NbrRep == 1 || indetermine)
        LeNbRep = 1;
    else
        LeNbRep = TypeRep;
}

// ---- clicks -------------------------------------------------------------------

qint32 TvultarQuali::ARepondu(qint32 Quoi)
{
    if (!EstRepondu())
        return -1;
    for (int k = 0; k < LeNbRep; ++k)
        if (rep[size_t(k)] == Quoi)
            return k + 1;
    return -1;
}

bool TvultarQuali::AjouterRep(qint32 Quoi)
{
    // A code the byte slots cannot hold (or a status value) is never a click.
    if (Quoi < 1 || Quoi >= StatutRep::Indetermine)
        return false;
    int position = -1;
    for (int k = 0; k < LeNbRep; ++k)
        if (rep[size_t(k)] == Quoi) {
            position = k;
            break;
        }
    if (position < 0) {
        if (LeNbRep < NbrRep) {
            rep[LeNbRep] = quint8(Quoi);
            ++LeNbRep;
            TypeRep = LeNbRep;
        } else if (NbrRep == 1) {
            rep[0] = quint8(Quoi);
        } else {
            return false;
        }
        Repondu = true;
        Fnc = false;
        FNSP = false;
        return true;
    }
    std::copy(rep.begin() + position + 1, rep.begin() + LeNbRep, rep.begin() + position);
    rep[size_t(LeNbRep - 1)] = 0;
    --LeNbRep;
    TypeRep = LeNbRep;
    Repondu = LeNbRep > 0;
    Fnc = false;
    FNSP = LeNbRep == 0;
    return true;
}

bool TvultarQuali::ChoisitRep(qint32 Quoi)
{
    if (NbrRep == 1 && LeNbRep == 1 && rep[0] == Quoi)
        return true;
    return AjouterRep(Quoi);
}

// ---- conversions ----------------------------------------------------------------

qint32 TvultarQuali::GetAsInteger()
{
    if (!EstRepondu())
        return 0;
    if (NbrRep == 1)
        return rep[0];
    qint32 somme = 0;
    for (int k = 0; k < LeNbRep; ++k)
        somme += rep[size_t(k)];
    return somme;
}

double TvultarQuali::GetAsreal()
{
    if (!EstRepondu())
        return 0.0;
    double acc = 0.0;
    const qint32 nb = NbLabels();
    for (int k = 0; k < LeNbRep; ++k) {
        const quint8 c = rep[size_t(k)];
        switch (Typereal) {
        case TQualireal::TQRNormal:
            acc = LeNbRep;
            break;
        case TQualireal::TQRInverse:
            acc += nb - c + 1;
            break;
        case TQualireal::TQRScore:
            acc = GetScore();
            break;
        case TQualireal::TQRForce:
            acc += Force[c];
            break;
        case TQualireal::TRQLineaire:
            acc += c;
            break;
        }
    }
    return acc;
}

QString TvultarQuali::GetAsString()
{
    // Read in place: every answer of a respondent is read this way at its
    // end, a copy of the labels for each would cost more than the answer.
    const TStringList& libelles = Getreponses();
    if (NbrRep == 1) {
        const quint8 c = rep[0];
        return c >= 1 && c <= libelles.Count() ? libelles[c - 1] : QString();
    }
    QStringList donnes;
    for (int k = 0; k < LeNbRep; ++k) {
        const quint8 c = rep[size_t(k)];
        if (c >= 1 && c <= libelles.Count())
            donnes << libelles[c - 1];
    }
    return JoindreLibelles(donnes, regroupe);
}

bool TvultarQuali::TexteVide()
{
    const TStringList& libelles = Getreponses();
    if (NbrRep == 1) {
        const quint8 c = rep[0];
        return c < 1 || c > libelles.Count() || libelles[c - 1].isEmpty();
    }
    // Several labels are put between slashes, unless they are only joined.
    bool aucun = true;
    for (int k = 0; k < LeNbRep; ++k) {
        const quint8 c = rep[size_t(k)];
        if (c < 1 || c > libelles.Count())
            continue;
        aucun = false;
        if (regroupe != 5 || !libelles[c - 1].isEmpty())
            return false;
    }
    return aucun || TVultarQuestion::TexteVide();
}

// ---- checks ---------------------------------------------------------------------

bool TvultarQuali::VerifierRep(const QString&, qint32 i, const QString& s)
{
    const qint32 nb = NbCodesDonnes();
    if (s == u"ALL")
        return nb == NbReponses();
    if (s == u"NONE")
        return nb == 0;
    // No answer is no answer whatever flags the question carries: one not
    // yet reached carries none, and its empty list of codes would satisfy
    // every test below; a fictive question counts as answered by its
    // definition, whatever the respondent gave.
    if (Fnc || GetNSP() || !Repondu || (NbrRep == 1 ? GetAsInteger() <= 0 : nb == 0))
        return false;
    bool connu = true;
    if (NbrRep == 1)
        return Compare(GetAsInteger(), i, s, connu);
    bool resultat = true;
    for (qint32 k = 0; k < nb; ++k) {
        const bool r = Compare(CodeDonneA(k), i, s, connu);
        if (!connu)
            return resultat;
        resultat = r;
        if (resultat)
            return true;
    }
    return resultat;
}

// ---- designer texts --------------------------------------------------------------

QString TvultarQuali::Information()
{
    QString s = NbrRep == 1 ? QStringLiteral("Question qualitative une réponse")
                            : QStringLiteral("Question qualitative %1 réponses").arg(NbrRep);
    if (Ordonne)
        s += QStringLiteral(" ordonnées");
    return s;
}

QString TvultarQuali::Information2()
{
    QString s;
    if (Ordonne)
        s = QStringLiteral("Cocher dans l'ordre au plus %1 cases").arg(NbrRep);
    else if (NbrRep == 1)
        s = QStringLiteral("Cocher une case");
    else
        s = QStringLiteral("Cocher au plus %1 cases").arg(NbrRep);
    if (const TStxQuali* stx = VoirQuali(); stx && stx->Obligatoire)
        s += QStringLiteral(" - Réponse obligatoire");
    return s;
}

QString TvultarQuali::Letitre()
{
    QString s = NbrRep == 1 ? QStringLiteral("Question qualitative unique ")
                            : QStringLiteral("Question qualitative %1 réponses").arg(NbrRep);
    if (Enrichie)
        s += QStringLiteral(" enrichissable ");
    if (Ordonne)
        s += QStringLiteral(" ordonnées");
    return s.left(255);
}

// ---- copies -------------------------------------------------------------------

void TvultarQuali::AssignRep(const TVultarQuestion* source, bool)
{
    auto* src =
        const_cast<TvultarQuali*>(dynamic_cast<const TvultarQuali*>(source)); // getters fill caches only
    if (!src || src == this)
        return;
    const QStringList depart = src->Libelles();
    const QStringList ici = Libelles();
    // Codes travel by their label, so that both questions may order their
    // labels differently; between the same labels a code is itself, even
    // when a label is there twice.
    const bool memes = depart == ici;
    auto porte = [&](quint8 c) -> quint8 {
        if (c < 1 || c > depart.size())
            return 0;
        if (memes)
            return c < StatutRep::Indetermine ? c : 0;
        const qsizetype p = ChercheSansCasse(ici, depart.at(c - 1));
        return p >= 0 && p + 1 < StatutRep::Indetermine ? quint8(p + 1) : 0;
    };
    TypeRep = src->TypeRep;
    LeNbRep = src->LeNbRep;
    if (src->NbrRep == 1) {
        const quint8 statut = src->TypeRep;
        if (statut == StatutRep::SansReponse || statut == StatutRep::NonConcerne) {
            rep[0] = statut;
        } else {
            // The code given is in the first slot, whatever the status says:
            // a click leaves the status at 1, and records other programs
            // wrote keep it there. A status without code in the slot is
            // taken as the code, as the old layout's single byte reads.
            const quint8 donne =
                src->rep[0] != 0 && src->rep[0] != StatutRep::NonConcerne ? src->rep[0] : statut;
            // The undetermined answer is a status, not a code: it stays one.
            const quint8 code = donne == StatutRep::Indetermine || statut == StatutRep::Indetermine
                                    ? StatutRep::Indetermine
                                    : porte(donne);
            TypeRep = code;
            rep[0] = code;
        }
    } else {
        rep.fill(0);
        for (int k = 0; k < src->LeNbRep; ++k) {
            const quint8 c = src->rep[size_t(k)];
            rep[size_t(k)] = c == StatutRep::Indetermine ? c : porte(c);
        }
    }
    SetTypeRep(TypeRep);
}

// ---- enrichment block -----------------------------------------------------------

void TvultarQuali::SaveEnrichissement(TStream& Flx)
{
    TVultarQuestion::SaveEnrichissement(Flx);
    TMemoryStream b;
    StreamWriteInt32(b, LesEnrichi.Count());
    for (int i = 0; i < LesEnrichi.Count(); ++i)
        StreamWriteUnicodeStr(b, LesEnrichi.Strings(i));
    WriteSubBlock(Flx, b);
}

void TvultarQuali::LoadEnrichissement(TStream& Flx)
{
    TVultarQuestion::LoadEnrichissement(Flx);
    const qint32 l = StreamReadInt32(Flx);
    if (l <= 0)
        return;
    const qint64 fin = Flx.Position() + l;
    // The labels are read from the block's own bytes, so that a damaged count
    // stops at the block's end instead of reading what follows.
    QByteArray octets(qMin<qint64>(l, Flx.Remaining()), Qt::Uninitialized);
    octets.resize(Flx.Read(octets.data(), octets.size()));
    TMemoryStream b(octets);
    LesEnrichi.Clear();
    const qint32 n = StreamReadInt32(b);
    for (qint32 i = 0; i < n && b.Remaining() >= 4; ++i) {
        QString libelle;
        StreamReadUnicodeStr(b, libelle);
        LesEnrichi.Add(libelle);
        FReponses.Add(libelle);
    }
    PositionneFinBloc(Flx, fin);
}

QString TvultarQuali::TexteBorneCodes()
{
    return QStringLiteral("Réponse hors bornes (1 à %1)").arg(NbReponses());
}
