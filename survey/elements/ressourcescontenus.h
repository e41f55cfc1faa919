/*
 * Holds the French labels of the content elements as shared constants, so that a wording is
 * changed in one place. Being `inline`, each is a single object for the whole program even when
 * several source files include the header. They are global names: one also defined in
 * ressourceselements.h would clash where both are included.
 */
#pragma once
// Texts of the content, result and tabulation elements that belong to the
// interface language.
#include <QString>

inline const QString SLigneHR = QStringLiteral("Ligne");
inline const QString SSautDeLigne = QStringLiteral("Saut de ligne");
inline const QString SFichierHTML = QStringLiteral("Fichier HTML");
inline const QString SObjetHTML = QStringLiteral("Objet HTML");
inline const QString SBoutonParcourir = QStringLiteral("Bouton parcourir");
// QStringLiteral fixes the text at compile time, so the compiler has to read the file in the
// encoding it was saved in for the accents to come out right.
inline const QString SObjetMultimedia = QStringLiteral("Objet Multimédia");
inline const QString SDebutTabImage = QStringLiteral("Début de tableau d'images");
inline const QString SFinTabImage = QStringLiteral("Fin de tableau d'images");
inline const QString SSequenceImage = QStringLiteral("Séquence d'images");
inline const QString SQuestionAReferencer = QStringLiteral("Question à référencer");
inline const QString SControleUnicite = QStringLiteral("Contrôle d'unicité");
inline const QString SGoogleAnalytics = QStringLiteral("Google Analytics");
// Each kind of tabulation has its full label instead of one assembled from this word, so changing
// it leaves the labels below as they are.
inline const QString STri = QStringLiteral("Tri");
inline const QString STriAPlat = QStringLiteral("Tri à plat");
inline const QString STriFiche = QStringLiteral("Tri fiche");
inline const QString STriFicheScore = QStringLiteral("Tri fiche score");
inline const QString SFrame = QStringLiteral("Frame");
inline const QString SResultat = QStringLiteral("Résultat");
inline const QString SAfficherScore = QStringLiteral("Afficher le score");
inline const QString SCompteurGraphique = QStringLiteral("Compteur graphique");
inline const QString SMessageValider = QStringLiteral("A revoir");
inline const QString SMessageNonValider = QStringLiteral("Validé");
inline const QString SMoyenne = QStringLiteral("Moyenne");
inline const QString SSomme = QStringLiteral("Somme");
inline const QString SMinimum = QStringLiteral("Minimum");
inline const QString SMaximum = QStringLiteral("Maximum");
inline const QString SAucune = QStringLiteral("Aucune");
inline const QString SVarCateg = QStringLiteral("Var. categ.");
