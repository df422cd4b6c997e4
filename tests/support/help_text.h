#pragma once

namespace valmora::testing {

#include <string>

// The help text of "-?" in the default messages, byte for byte as the program shows it, up to
// the line of the data folder.
constexpr char kHelpText[] =
    "[-?] Muestra esta ventana de ayuda.\r\n"
    "[-RegisterFileAssociation] Registrar asociaciones de archivo.\r\n"
    "[-RegisterApp] [\"AppName\"] [\"AppFolder\"] [\"AppFolderFullPath\"] [\"AppExecutable\"] "
    "[\"AppWeb\"] [\"AppParameters\"] [\"AppTags\"] Registrar aplicación en la carpeta "
    "\"applist\".\r\n"
    "[-RegisterSys] [\"SysName\"] [\"SysExtensions\"] Registrar categoría en la carpeta "
    "\"syslist\".\r\n"
    "[-InstallApp] [\"FileName\"] Instalar aplicacion.\r\n"
    "[-FindApps] Busca los emuladores instalados y agrega una app para cada uno.\r\n"
    "[-Play] [\"FileName\"] Juega el archivo con la app que lo jugó la última vez, sin ventana "
    "cuando la elección es segura.";

// The whole help text with the data folder in use, as the program names it.
inline std::string HelpTextWith(const std::string& data_folder) {
  return std::string(kHelpText) + "\r\nCarpeta de datos en uso: \"" + data_folder + "\".";
}

}  // namespace valmora::testing
