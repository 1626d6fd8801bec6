export const INVALID_EXPORTED_AT = "A data de exportação do backup é inválida.";
export const UNREADABLE_BACKUP_JSON =
  "Não foi possível ler o JSON do backup. Confira as aspas, vírgulas e chaves. Nenhum dado foi substituído.";
export const INVALID_BACKUP_ENVELOPE =
  "O backup do Ivra está incompleto, incompatível ou contém dados inválidos. Nenhum dado foi substituído.";
export const INVALID_BACKUP_WORKSPACE =
  "O arquivo não contém um workspace válido do Ivra. Confira a versão, os campos e as referências entre disciplinas e conteúdos. Nenhum dado foi substituído.";
export const UNSAFE_RESTORE_REVISION =
  "Não foi possível gerar uma revisão segura para restaurar os dados.";
