#include "paper/layout/programmeaur.h"

#include "platform/ansicodec.h"
#include "platform/fichiercompagnon.h"

namespace {

const QChar kSepAUR(0x00A4); // "¤"

// The reader's communication settings, as its loader expects them (in the
// DOS code page: "Š" è, "‚" é, "…" à, "ˆ" ê).
const char16_t* const kEnteteAXF[] = {
    u"caractŠres de d‚but de document                01 FF FF FF",
    u"caractŠres de d‚but d'enregistrement           02 FF FF FF",
    u"caractŠres de fin d'enregistrement             0D 0A 03 FF",
    u"caractŠres de fin de document                  04 FF FF FF",
    u"caractŠres de d‚but de message d'erreur        15 FF FF FF",
    u"caractŠres de fin de message d'erreur          0D 0A 03 FF",
    u"caractŠre de remplissage                       2E",
    u"quantit‚ de caractŠres de synchro              00",
    u"caractŠre de synchro                           2D",
    u"longueur d'enregistrement  lsb                 00",
    u"longueur d'enregistrement msb                  00",
    u"vitesse de transmission baudrate               04",
    u"longueur data sept ou huit bits                03",
    u"validation parit‚                              00",
    u"parit‚ paire ou impaire                        01",
    u"nombre de stop bits    un ou deux              01",
    u"envoi du nb marques lues   oui non             00",
    u"envoi du nb d'horloges lues oui non            00",
    u"son case bonne                                 00",
    u"son case rejet                                 05",
    u"envoi prompt … la mise secteur oui non         00",
    u"envoi des messages d'erreur  oui non           01",
    u"attente d'un ‚cho            oui non           00",
    u"d‚lai avant envoi donn‚es (cinquante ms)       00",
    u"d‚lai aprŠs chaque caractŠre (une ms)          00",
    u"d‚lai aprŠs chaque record    (une ms)          00",
    u"caractŠre pour r‚‚mission enregistrement       52",
    u"num‚ro de programme                            00",
    u"v‚rification marques horloges                  00",
    u"caractŠre pour appeler un document             4C",
    u"caractŠre pour appeler enregist. suivant       00",
    u"caractŠre pour envoi case bonne                47",
    u"caractŠre pour envoi case rejet                53",
    u"distance avant arrˆt papier                    00",
    u"caractŠre pour ret‚l‚charger                   1B",
    u"caractŠre pour demande de version              56",
    u"caractŠre demande d'impression interne         50",
    u"saut du caractŠre de status                    00",
    u"longueur de l'enregistrement d'‚dition         D0",
    u"reserve                                        07",
};

const QString kNewPage = QStringLiteral("NEWPAGE");

QString LigneEcritZero(qint32 Zone)
{
    return QStringLiteral("WRITEC %1 \"00000\"").arg(Zone);
}

QString LigneNumeroPage(qint32 Zone, qint32 NbHorloges)
{
    return QStringLiteral("FIELDXY %1 5 %2 34 1 1 98 FF HOR RIGHT 0 0 16 0 1").arg(Zone).arg(NbHorloges);
}

// Every program line after the first (the first page's NEWPAGE): each later
// NEWPAGE ends a sheet and opens the next label.
void CopieCorpsAUR(QStringList& Sortie, const QStringList& Programme, qint32 PremierLabel, qint32 PasLabel)
{
    qint32 label = PremierLabel;
    for (qsizetype i = 1; i < Programme.size(); ++i) {
        if (Programme.at(i) != kNewPage) {
            Sortie << Programme.at(i);
            continue;
        }
        Sortie << QStringLiteral("SEND 200 0") << QStringLiteral("NEXTDOC") << QString()
               << QStringLiteral("LABEL %1").arg(label);
        label += PasLabel;
    }
}

} // namespace

void DecoupeLigneAUR(const QString& Description, QStringList& LignesProgramme, QStringList& Definitions)
{
    QString reste = Description;
    QList<qint32> notees;
    qsizetype barre;
    while ((barre = reste.indexOf(QLatin1Char('|'))) >= 0) {
        qsizetype suivante = reste.indexOf(QLatin1Char('|'), barre + 1);
        if (suivante < 0)
            suivante = reste.size();
        const QString definition = reste.mid(barre + 1, suivante - barre - 1);
        reste.remove(barre, suivante - barre);
        qint32 index = -1;
        for (qsizetype i = 0; i < Definitions.size(); ++i)
            if (Definitions.at(i).compare(definition, Qt::CaseInsensitive) == 0) {
                index = qint32(i);
                break;
            }
        if (index < 0) {
            Definitions << definition;
            index = qint32(Definitions.size() - 1);
        }
        notees << index;
    }
    if (reste.isEmpty())
        return;
    QStringList lignes;
    if (reste.contains(kSepAUR)) {
        lignes = reste.split(kSepAUR);
        if (lignes.last().isEmpty())
            lignes.removeLast();
    } else
        lignes << reste;
    qsizetype courante = 0;
    for (QString ligne : lignes) {
        const qsizetype arobase = ligne.indexOf(QLatin1Char('@'));
        if (arobase >= 0 && !notees.isEmpty()) {
            ligne.replace(arobase, 1, QString::number(10 + notees.at(courante)));
            if (notees.size() > 1 && courante + 1 < notees.size())
                ++courante;
        }
        LignesProgramme << ligne;
    }
}

void ConstruitProgrammeAUR(QStringList& LignesFichier, const QList<QStringList>& Pages, bool RectoVerso,
                           qint32 NbHorloges, const QString& Nom, bool Numeros)
{
    const qint32 P = qint32(Pages.size());
    QStringList programme, definitions;
    for (qint32 p = 0; p < P; ++p) {
        if (!RectoVerso || (P >= 3 && p % 2 == 0))
            programme << kNewPage;
        for (const QString& d : Pages.at(p))
            DecoupeLigneAUR(d, programme, definitions);
    }

    LignesFichier << QString(QChar(27)) << QString() << QStringLiteral("@AXF");
    for (const char16_t* l : kEnteteAXF)
        LignesFichier << QString::fromUtf16(l);
    LignesFichier << QString() << QString();

    LignesFichier << QStringLiteral("@PROGRAM") << QStringLiteral("NAME \"%1\"").arg(Nom.left(8))
                  << QStringLiteral("FILL FROM 1 TO 1200 WITH 30")
                  << QStringLiteral("IFMEMORY 55 # %1 GOTO 100").arg(NbHorloges)
                  << QStringLiteral("IFERROR   100 NO 3F 0 0 0 0 0 0 CONTINUE");

    const QString lignePages =
        QStringLiteral("FIELDXY 200 2 %1 4 1 1 99 FF HOR RIGHT 0 0 4 0 1").arg(NbHorloges);
    const auto siPage = [](qint32 code, qint32 label) {
        return QStringLiteral("IFFOUND '%1' INTO 200 LENGTH 2 GOTO %2")
            .arg(code, 2, 10, QLatin1Char('0'))
            .arg(label);
    };
    if (RectoVerso && P < 3)
        LignesFichier << (Numeros ? LigneNumeroPage(200, NbHorloges) : LigneEcritZero(200));
    else if (RectoVerso) {
        LignesFichier << lignePages;
        for (qint32 k = 1; k <= (P + 1) / 2; ++k)
            LignesFichier << siPage(2 * k - 1, 8 + 2 * k);
        LignesFichier << QStringLiteral("GOTO 110");
    } else if (P >= 2) {
        LignesFichier << lignePages;
        for (qint32 k = 1; k <= P; ++k)
            LignesFichier << siPage(k, 9 + k);
        LignesFichier << QStringLiteral("GOTO 110");
    }

    if (!RectoVerso) {
        LignesFichier << QStringLiteral("LABEL 10");
        const qint32 zone = P < 2 ? 200 : 0;
        LignesFichier << (Numeros ? LigneNumeroPage(zone, NbHorloges) : LigneEcritZero(zone));
        CopieCorpsAUR(LignesFichier, programme, 11, 1);
    } else if (P >= 3) {
        LignesFichier << QStringLiteral("LABEL 10")
                      << (Numeros ? LigneNumeroPage(0, NbHorloges) : LigneEcritZero(0));
        CopieCorpsAUR(LignesFichier, programme, 12, 2);
    } else
        LignesFichier << programme;

    LignesFichier << QStringLiteral("SEND 200 0") << QStringLiteral("NEXTDOC") << QString()
                  << QStringLiteral("LABEL 100") << QStringLiteral("MESSAGE 100 SERIAL ABORT")
                  << QStringLiteral("SEND 200 0") << QStringLiteral("NEXTDOC") << QString()
                  << QStringLiteral("LABEL 110") << QStringLiteral("MESSAGE 110 SERIAL ABORT")
                  << QStringLiteral("SEND 200 0") << QStringLiteral("NEXTDOC") << QString();

    LignesFichier << QStringLiteral("@DEFINITION") << QString();
    for (qsizetype i = 0; i < definitions.size(); ++i) {
        const QString& d = definitions.at(i);
        const qsizetype arobase = d.indexOf(QLatin1Char('@'));
        const qsizetype sep = d.indexOf(kSepAUR);
        const QString tete = sep < 0 ? d : d.left(sep);
        const QString table = sep < 0 ? QString() : d.mid(sep + 1);
        LignesFichier << (arobase < 0 || arobase > tete.size()
                              ? tete
                              : tete.left(arobase) + QString::number(i + 10) + tete.mid(arobase + 1))
                      << table << QString();
    }

    LignesFichier << QStringLiteral("TABLEN 98 1,2,4,8,16,32,64,128,256,512,1024,2048,4096,8192,16384,32768")
                  << QString() << QStringLiteral("TABLEN 99 1,2,4,8") << QString()
                  << QStringLiteral("TABLEM 100,*") << QStringLiteral("    Erreur nbr d'Horloges")
                  << QString() << QStringLiteral("TABLEM 101,*")
                  << QStringLiteral("    Erreur de marque de cadrage Haut") << QString()
                  << QStringLiteral("TABLEM 102,*") << QStringLiteral("    Erreur de marque de cadrage Bas")
                  << QString() << QStringLiteral("TABLEM 110,*")
                  << QStringLiteral("    Erreur numero de page") << QString() << QStringLiteral("@END")
                  << QStringLiteral("@2CAR");
}

void FinProgrammeAUR(QStringList& LignesFichier, bool RectoVerso, const QList<qint32>& NumVultarFirst,
                     qint32 NumVultarLast)
{
    const qint32 P = qint32(NumVultarFirst.size());
    if (P >= 2 && (!RectoVerso || P > 2)) {
        LignesFichier << QStringLiteral("@MARLOW FIELD")
                      << QString::number(!RectoVerso || P % 2 == 1 ? P : P - 1);
        for (const qint32 n : NumVultarFirst)
            LignesFichier << QString::number(n + 1);
        LignesFichier << QString::number(NumVultarLast + 1);
    }
    LignesFichier << QString(QChar(26));
}

void EcritLignesReader(const QString& NomFichier, const QStringList& Lignes)
{
    QString texte;
    for (const QString& l : Lignes)
        texte += l + QStringLiteral("\r\n");
    EcritCompagnon(NomFichier, ToAnsi(texte));
}
