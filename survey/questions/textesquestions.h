/*
 * Defines the French labels and captions as inline constants, so the sources that include this
 * header share one object for each text. They carry no logic, and QStringLiteral keeps their
 * characters in the program's read-only data instead of allocating them at start-up.
 */
#pragma once
// Texts of the date, time, numeric, computed and structural question elements
// that belong to the interface language.
#include <QString>

inline const QString STypeDate = QStringLiteral("Date");
inline const QString STypeCalcul = QStringLiteral("Calcul");
inline const QString STypeNumerique = QStringLiteral("Numérique");
inline const QString STypeHeure = QStringLiteral("Heure");
inline const QString STypeVarClef = QStringLiteral("Variable d'index de sous questionnaire");
inline const QString STypeSsQuestionnaire = QStringLiteral("Sous questionnaire");
inline const QString STypeTransition = QStringLiteral("Transition");
inline const QString STypeChangePassword = QStringLiteral("Changer mot de passe");
inline const QString STypeSavePage = QStringLiteral("Chargement automatique de la dernière page enregistrée");
inline const QString STypeDebModule = QStringLiteral("Début de module");
inline const QString STypeFinModule = QStringLiteral("Fin de module");
inline const QString STypeObjRefCible = QStringLiteral("Référence");
inline const QString SInfoEntre = QStringLiteral("Entre");
inline const QString SInfoEt = QStringLiteral("et");
inline const QString SInfoFormule = QStringLiteral("Formule");
inline const QString SLibBarreMin = QStringLiteral("Min");
inline const QString SLibBarreMax = QStringLiteral("Max");
inline const QString STypeUploadImage = QStringLiteral("Charger une image");
inline const QString STypeUploadFile = QStringLiteral("Charger un fichier");
// InitUpload copies this text into the question's own caption field. A changed wording thus
// reaches questions initialised afterwards, while a caption set by other means keeps its text.
inline const QString SCaptionChargerUpload = QStringLiteral("Mettre à jour");
inline const QString STypeShelfSimulator = QStringLiteral("Shelf Simulator");
inline const QString STypeWeeklyPlanner = QStringLiteral("Planning horaire");
inline const QString STypeRangeDatePlanner = QStringLiteral("Plage horaire");
