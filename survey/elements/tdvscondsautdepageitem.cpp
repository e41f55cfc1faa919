/*
 * Keeps one jump condition in memory and moves it between its binary record, its XML block and the
 * text shown to the user. SaveStream and LoadStream go through the same fields in the same order,
 * while the XML import fills in what the tags give and leaves the rest as it was. Libelle builds
 * the text: the quota flag is looked at first, then the kind of source question decides which
 * other fields count. The quota and formula flags exclude each other when set through their
 * setters, but loading and copying write them directly.
 */
#include "survey/elements/tdvscondsautdepageitem.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tagsearches.h"
#include "base/ttag.h"
#include "survey/elements/ressourceselements.h"
#include "survey/model/operateurs.h"

namespace {
QString ReponsesEnTexte(const TStringList& Reponses)
{
    QStringList lignes;
    for (int i = 0; i < Reponses.Count(); ++i)
        lignes.append(Reponses[i]);
    // LoadStream splits on this same separator, so the two must change together; answers 3 and 5
    // are stored as one text of two lines.
    return lignes.join(QStringLiteral("\r\n"));
}

QString Gras(const QString& Texte, bool Html)
{
    return Html ? QStringLiteral("<b>%1</b>").arg(Texte) : Texte;
}
} // namespace

void TDVSCondSautDePageItem::Init()
{
    TObjectWithStream::Init();
    FIsQuota = false;
    IsQuotaAtteint = false;
    NonRepondu = false;
    Operateur = TTypeOperateur::toEgal;
    Reponses.Clear();
    NumSource = -1;
    TypeQuestion = TTypeQuestSautDePage::tqInconnu;
    FIsFormule = false;
    Formule.clear();
    InverseTestFormule = true;
}

void TDVSCondSautDePageItem::SetIsQuota(bool Value)
{
    // Turning the flag off leaves the formula flag alone, so a condition can be neither of the
    // two.
    FIsQuota = Value;
    if (Value)
        FIsFormule = false;
}

void TDVSCondSautDePageItem::SetIsFormule(bool Value)
{
    FIsFormule = Value;
    if (Value)
        FIsQuota = false;
}

void TDVSCondSautDePageItem::Assign(const TDVSCondSautDePageItem& Source)
{
    // Init empties this object before the copy, so assigning it to itself would lose its answers.
    if (&Source == this)
        return;
    Init();
    FIsQuota = Source.FIsQuota;
    IsQuotaAtteint = Source.IsQuotaAtteint;
    NonRepondu = Source.NonRepondu;
    Operateur = Source.Operateur;
    Reponses.Assign(Source.Reponses);
    NumSource = Source.NumSource;
    TypeQuestion = Source.TypeQuestion;
    FIsFormule = Source.FIsFormule;
    Formule = Source.Formule;
    InverseTestFormule = Source.InverseTestFormule;
}

void TDVSCondSautDePageItem::SaveStream(TStream& block)
{
    StreamWriteBool(block, FIsQuota);
    StreamWriteBool(block, NonRepondu);
    // Stored as a one-byte number, like the question kind below: reordering either enum would
    // change the meaning of existing records.
    StreamWriteByte(block, static_cast<quint8>(Operateur));
    StreamWriteBool(block, IsQuotaAtteint);
    StreamWriteAnsiStr(block, ReponsesEnTexte(Reponses));
    StreamWriteInt32(block, NumSource);
    StreamWriteByte(block, static_cast<quint8>(TypeQuestion));
    StreamWriteBool(block, FIsFormule);
    StreamWriteWideStr(block, Formule);
    StreamWriteBool(block, InverseTestFormule);
}

void TDVSCondSautDePageItem::LoadStream(TStream& block)
{
    FIsQuota = StreamReadBool(block);
    NonRepondu = StreamReadBool(block);
    Operateur = static_cast<TTypeOperateur>(StreamReadByte(block));
    IsQuotaAtteint = StreamReadBool(block);
    QString reponses;
    StreamReadAnsiStr(block, reponses);
    Reponses.Clear();
    // Splitting an empty text would still give one empty line, and so one empty answer where there
    // was none.
    if (!reponses.isEmpty())
        for (const QString& ligne : reponses.split(QStringLiteral("\r\n")))
            Reponses.Add(ligne);
    NumSource = StreamReadInt32(block);
    TypeQuestion = static_cast<TTypeQuestSautDePage>(StreamReadByte(block));
    // A record may stop after the question kind or after any later field; the members it does not
    // reach keep their current values.
    if (!block.AtEnd())
        FIsFormule = StreamReadBool(block);
    if (!block.AtEnd())
        StreamReadWideStr(block, Formule);
    if (!block.AtEnd())
        InverseTestFormule = StreamReadBool(block);
}

QString TDVSCondSautDePageItem::Libelle(bool Html) const
{
    // For a quota, NumSource is the quota's number, and the question kind and answers are ignored.
    if (FIsQuota)
        return (IsQuotaAtteint ? SQuotaAtteint : SQuotaNonAtteint).arg(NumSource);
    const QString source = QStringLiteral("Q%1").arg(NumSource);
    switch (TypeQuestion) {
    case TTypeQuestSautDePage::tqQualitative: {
        // "Not answered" wins over any answers still held in the list.
        if (NonRepondu)
            return QStringLiteral("%1 %2").arg(Gras(source, Html), SNonRepondu);
        QString texte;
        for (int i = 0; i < Reponses.Count(); ++i) {
            const QString reponse = Gras(QStringLiteral("%1 R%2").arg(source, Reponses[i]), Html);
            // Each answer repeats its question: answers 3 and 5 of question 12 give "Q12 R3" and
            // "Q12 R5" with the SEt word between them.
            texte = i == 0 ? reponse : QStringLiteral("%1 %2 %3").arg(texte, SEt, reponse);
        }
        return texte;
    }
    case TTypeQuestSautDePage::tqCalcul:
    case TTypeQuestSautDePage::tqDate:
    case TTypeQuestSautDePage::tqHeure:
    case TTypeQuestSautDePage::tqNumerique:
    case TTypeQuestSautDePage::tqTexte: {
        if (NonRepondu)
            return QStringLiteral("%1 %2").arg(Gras(source, Html), SNonRepondu);
        if (Reponses.Count() == 0)
            return QString();
        // Only the first answer serves as the compared value; "#7" is shown as "Q7".
        QString valeur = TrimCtl(Reponses[0]);
        // A value naming another question reads as that question.
        if (valeur.startsWith(u'#') && EstEntier(valeur.mid(1)))
            valeur = u'Q' + valeur.mid(1);
        // The three texts are filled in by one call, so a percent sign followed by a digit inside
        // the value is not taken for a placeholder.
        return QStringLiteral("%1 %2 %3")
            .arg(Gras(source, Html), GetOperateurTexte(static_cast<quint8>(Operateur)), valeur);
    }
    default:
        return QString();
    }
}

void TDVSCondSautDePageItem::SetPropertiesFromXmlTag(const T_TagParser& Tp, int Debut, int Fin)
{
    const TTag* tag = Tp.GetTag(Debut);
    qint32 entier = 0;
    const QString source = tag->GetValeur(QStringLiteral("src"));
    if (EstEntier(source) && LitEntier(source, entier))
        NumSource = entier;
    const QString quota = tag->GetValeur(QStringLiteral("quota"));
    if (!quota.isEmpty()) {
        // Any non-empty value makes this a quota condition, and clears the formula flag; only
        // "complet", in any letter case, means the quota is reached.
        SetIsQuota(true);
        IsQuotaAtteint = quota.compare(QLatin1String("complet"), Qt::CaseInsensitive) == 0;
    }
    static const QStringList operateurs = {QStringLiteral("Egal"),          QStringLiteral("Superieur"),
                                           QStringLiteral("Inferieur"),     QStringLiteral("SuperieurEgal"),
                                           QStringLiteral("InferieurEgal"), QStringLiteral("Different")};
    // The position in the list is cast to the enum, so the names must follow the enum's order. An
    // unknown name gives -1 and keeps the current operator.
    if (const int op = operateurs.indexOf(tag->GetValeur(QStringLiteral("op"))); op >= 0)
        Operateur = static_cast<TTypeOperateur>(op);
    static const QStringList types = {QStringLiteral("Calcul"), QStringLiteral("Date"),
                                      QStringLiteral("Heure"),  QStringLiteral("Quanti"),
                                      QStringLiteral("Quali"),  QStringLiteral("Texte")};
    // Same rule, against the first six kinds: "Quali" is at index 4, which is tqQualitative.
    if (const int type = types.indexOf(tag->GetValeur(QStringLiteral("type"))); type >= 0)
        TypeQuestion = static_cast<TTypeQuestSautDePage>(type);
    int position = Debut;
    while (position >= 0 && position < Fin) {
        int ouvre = -1;
        int ferme = -1;
        if (!ChercheBlocTag(QStringLiteral("RepCond"), Tp, ouvre, ferme, position + 1, Fin) || ouvre >= Fin)
            break;
        // The answer is the text of the first text tag after the opening one; if none is found
        // before Fin, nothing is added.
        const int texte = ChercheTypeTag(TTypeTag::ttText, Tp, ouvre + 1);
        if (texte > ouvre && texte < Fin)
            Reponses.Add(Tp.GetTag(texte)->Name());
        // Moves past the block just read, so the next search cannot find it again.
        position = qMax(ouvre, ferme);
    }
}
