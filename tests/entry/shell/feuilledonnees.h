#pragma once
// The data sheet driven as the operator drives it, and the data file read
// back cell by cell from the record layout alone (etudetactilealeatoire.h
// decodes the same cells into their meaning).
#include "pilotemodal.h"

#include <gtest/gtest.h>

#include "entry/screens/tvultargrid.h"
#include "entry/shell/tcorrectiontableur.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarquali.h"

#include <functional>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace feuilledonnees {

using etudetactilealeatoire::Etude;

// Every record of the data file `code` of study `e`, each cut into the raw
// bytes of its cells by the widths of the layout. The stream layout's
// records start with their length word and the user information: the
// cells are the record's last bytes.
inline QList<QList<QByteArray>> Cellules(const Etude& e, const QString& code)
{
    QFile f(e.nom + QLatin1Char('.') + code);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = f.readAll();
    qint32 largeur = 0;
    for (const etudetactilealeatoire::Question& x : e.q)
        largeur += etudetactilealeatoire::Largeur(e, x);
    qint64 taille = largeur;
    if (e.version > 22 && octets.size() >= 255 + 4)
        taille = etudetactilealeatoire::U32(octets.constData() + 255);
    QList<QList<QByteArray>> fiches;
    if (taille < largeur || taille <= 0)
        return fiches;
    for (qint64 debut = 255; debut + taille <= octets.size(); debut += taille) {
        qint64 p = debut + taille - largeur;
        QList<QByteArray> l;
        for (const etudetactilealeatoire::Question& x : e.q) {
            const qint32 w = etudetactilealeatoire::Largeur(e, x);
            l << octets.mid(p, w);
            p += w;
        }
        fiches << l;
    }
    return fiches;
}

// The identity of each record of a stream-layout file: its GUID and
// creation date (what a write must keep; the modification date follows
// each write).
inline QList<QByteArray> Identites(const Etude& e, const QString& code)
{
    QList<QByteArray> l;
    if (e.version <= 22)
        return l;
    QFile f(e.nom + QLatin1Char('.') + code);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    const QByteArray octets = f.readAll();
    if (octets.size() < 255 + 4)
        return l;
    const qint64 taille = etudetactilealeatoire::U32(octets.constData() + 255);
    for (qint64 debut = 255; taille > 0 && debut + taille <= octets.size(); debut += taille)
        l << octets.mid(debut + 8, 16 + 8); // after the record's and the block's lengths
    return l;
}

// What differs between two readings of the file, cell by cell, each cell
// decoded for the message.
inline QStringList Ecarts(const Etude& e, const QList<QList<QByteArray>>& avant,
                          const QList<QList<QByteArray>>& apres)
{
    QStringList ecarts;
    if (avant.size() != apres.size())
        ecarts << QStringLiteral("%1 fiches au lieu de %2").arg(apres.size()).arg(avant.size());
    for (qsizetype r = 0; r < qMin(avant.size(), apres.size()); ++r)
        for (qsizetype k = 0; k < qMin(avant[r].size(), apres[r].size()); ++k) {
            if (avant[r][k] == apres[r][k])
                continue;
            const etudetactilealeatoire::Question& x = e.q.at(k);
            const auto lu = etudetactilealeatoire::LitCellule(e, x, apres[r][k].constData());
            const auto attendu = etudetactilealeatoire::LitCellule(e, x, avant[r][k].constData());
            QString sens = etudetactilealeatoire::Ecart(x, lu, attendu);
            if (sens.isEmpty())
                sens = QStringLiteral("mêmes valeurs");
            ecarts << QStringLiteral("individu %1, Q%2 : %3 au lieu de %4 (%5)")
                          .arg(r + 1)
                          .arg(k + 1)
                          .arg(QString::fromLatin1(apres[r][k].toHex(' ')),
                               QString::fromLatin1(avant[r][k].toHex(' ')), sens);
        }
    return ecarts;
}

// Appends a respondent of study `e` to its data file `code` through the
// engine: `reponses` holds each question's answer as typed (a closed
// answer by its code), the questions of `nc` are not concerned, an empty
// answer is not answered, a computed question is computed.
inline void Stocke(const Etude& e, const QString& code, const QStringList& reponses, const QList<qint32>& nc = {})
{
    TvultarParam p;
    TvultarSaisie donnees;
    etudetactilealeatoire::Ouvre(p, e.nom);
    donnees.SetParam(&p);
    donnees.SetExtension(code);
    donnees.SetReadOnly(false);
    p.RAZTotal();
    for (qint32 k = 1; k <= qMin(e.n(), qint32(reponses.size())); ++k) {
        TVultarQuestion* q = p.GetQuestion(k);
        QString r = reponses[k - 1];
        if (nc.contains(k))
            q->Setnc(true);
        else if (e.Q(k).genre == etudetactilealeatoire::Genre::Calcul)
            p.Calcul(k);
        else if (r.isEmpty())
            q->SetNSP(true);
        else if (auto* ferme = dynamic_cast<TvultarQuali*>(q))
            ferme->SetString(ferme->Getreponses().Strings(r.toInt() - 1));
        else
            q->MetReponse(r);
    }
    donnees.AjouterIndividuCourant();
}

// The data sheet of "Correction mode tableur" on the data file `donnees`,
// `etape` played inside it, then closed by its button.
inline void DansFeuille(const QString& donnees, const std::function<void(TVultarGrid2*)>& etape)
{
    TCorrectionTableur tableur;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
        ASSERT_NE(grille, nullptr);
        QApplication::setActiveWindow(&d);
        etape(grille);
        PiloteModal::Clique("OKBtn")(d);
    });
    EXPECT_TRUE(tableur.Execute(donnees, nullptr));
    EXPECT_EQ(pilote.Restantes(), 0);
}

// Types `texte` into the cell (col, row) as the operator does: the cell
// chosen, the text typed over what it shows, then Return.
inline void Tape(TVultarGrid* grille, qint32 col, qint32 ligne, const QString& texte)
{
    grille->SelectCell(col, ligne);
    QLineEdit* editeur = grille->Editeur();
    editeur->setFocus();
    editeur->selectAll();
    if (texte.isEmpty())
        QTest::keyClick(editeur, Qt::Key_Delete);
    for (QChar c : texte) {
        if (c.unicode() < 128)
            QTest::keyClick(editeur, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, editeur, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(editeur, Qt::Key_Return);
}

// Another row read as the sheet reads it: its cell chosen, then the sheet
// drawn, which reads every row it shows.
inline void LitLigne(TVultarGrid* grille, qint32 col, qint32 ligne)
{
    grille->SelectCell(col, ligne);
    grille->viewport()->repaint();
    QApplication::processEvents();
}

} // namespace feuilledonnees
