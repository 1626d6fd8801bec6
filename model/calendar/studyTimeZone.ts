export const STUDY_TIME_ZONE = "America/Sao_Paulo";
export const STUDY_LOCALE = "pt-BR";
