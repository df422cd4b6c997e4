#pragma once

namespace valmora::testing {

// The help text of "-?" in the default messages, byte for byte as the program shows it.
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

}  // namespace valmora::testing
